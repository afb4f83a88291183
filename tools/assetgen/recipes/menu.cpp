// Recipes of the menu screens: the house banner's words, one picture per language, laid out with
// Pango so that every script (CJK, Cyrillic, Arabic right to left) gets its own face.
#include <pango/pangocairo.h>

#include <memory>
#include <sstream>
#include <string>

#include "tools/assetgen/recipe.h"

namespace assetgen {
namespace {

struct BannerWords {
    std::string name;  // the promoted app's name
    std::string line;  // its line in the language
};

// art/menu/banner-text.txt: "language <TAB> name <TAB> line", '#' starts a comment.
BannerWords bannerWords(const RecipeInput& in) {
    std::istringstream lines(in.source(0));
    std::string row;
    while (std::getline(lines, row)) {
        if (row.empty() || row[0] == '#') continue;
        const auto tab1 = row.find('\t');
        const auto tab2 = tab1 == std::string::npos ? tab1 : row.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            throw AssetError(in.sourcePath(0) + ": a line needs language, name and words: " + row);
        if (row.substr(0, tab1) == in.param())
            return {row.substr(tab1 + 1, tab2 - tab1 - 1), row.substr(tab2 + 1)};
    }
    throw AssetError(in.sourcePath(0) + ": no banner words for language \"" + in.param() + "\"");
}

// Han characters take the face of the language's region, so the CJK family comes first for them.
std::string familiesFor(const std::string& language) {
    if (language == "zh-Hans") return "Noto Sans CJK SC";
    if (language == "zh-Hant") return "Noto Sans CJK TC";
    if (language == "ja") return "Noto Sans CJK JP";
    if (language == "ko") return "Noto Sans CJK KR";
    if (language == "ar") return "Noto Sans Arabic, Noto Sans";
    return "Andika, Noto Sans";
}

using Layout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

Layout wordsLayout(cairo_t* cr, const std::string& language, const std::string& text, double size,
                   double width) {
    Layout layout(pango_cairo_create_layout(cr), g_object_unref);
    PangoFontDescription* font = pango_font_description_from_string(familiesFor(language).c_str());
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_context_set_language(pango_layout_get_context(layout.get()),
                               pango_language_from_string(language.c_str()));
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

// The words stand left of the banner's picture and right of its close button: on the picture,
// which the title shows at 0.8 around the plate, that is the box below.
constexpr double kBoxX = 54, kBoxY = 50, kBoxW = 142, kBoxH = 75;
constexpr double kGap = 2;
// The banner's words are always this green, whatever the palette's greens are.
constexpr Rgb kWordsGreen{0, 0.471, 0};

void drawBannerWords(cairo_t* cr, const RecipeInput& in) {
    const BannerWords words = bannerWords(in);
    const std::string& language = in.param();
    // Largest sizes (name, line) at which both fit the box; the line is the smaller.
    for (double size = 24; size >= 8; size -= 0.5) {
        Layout name = wordsLayout(cr, language, words.name, size, kBoxW);
        Layout line = wordsLayout(cr, language, words.line, size * 0.8, kBoxW);
        PangoRectangle nameInk, nameBox, lineInk, lineBox;
        pango_layout_get_pixel_extents(name.get(), &nameInk, &nameBox);
        pango_layout_get_pixel_extents(line.get(), &lineInk, &lineBox);
        const double height = nameBox.height + kGap + lineBox.height;
        // The app's name stays on one line; the words may wrap.
        const bool fits = !pango_layout_is_wrapped(name.get()) && height <= kBoxH &&
                          nameInk.x >= 0 && lineInk.x >= 0 && nameInk.x + nameInk.width <= kBoxW &&
                          lineInk.x + lineInk.width <= kBoxW;
        if (!fits && size > 8) continue;
        const double top = kBoxY + (kBoxH - height) / 2;
        cairo_set_source_rgb(cr, kWordsGreen.r, kWordsGreen.g, kWordsGreen.b);
        cairo_move_to(cr, kBoxX, top);
        pango_cairo_show_layout(cr, name.get());
        cairo_move_to(cr, kBoxX, top + nameBox.height + kGap);
        pango_cairo_show_layout(cr, line.get());
        return;
    }
}

}  // namespace

ASSETGEN_RECIPE("menu.bannerwords", drawBannerWords);

}  // namespace assetgen
