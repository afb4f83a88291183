// The text module: Pango, cairo and fontconfig behind the functions of text_module.h. Built as a
// shared module of its own and loaded when the first text is laid out, so that a launch does not
// load and start the font stack before its first picture (text_module.cpp loads it).
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "engine/display/text_fonts.h"
#include "engine/display/text_module.h"

namespace engine {

namespace {

// Empty unless ensureWritableFontCache() had to choose the fallback folder.
std::string cacheOverride;

// Creates the folder if needed, then tests it by writing a file. A stream that fails to open does
// not throw, so the file's existence is the answer.
bool writableFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;
    // The process id keeps two running programs from using the same probe file.
    const auto probe = dir / (".pellimore-probe-" + std::to_string(::getpid()));
    { std::ofstream(probe) << "x"; }
    const bool ok = std::filesystem::exists(probe, ec);
    std::filesystem::remove(probe, ec);
    return ok;
}

// Fontconfig keeps its per-user cache under $XDG_CACHE_HOME (or ~/.cache). When
// that cannot be written (a read-only home, a sandbox), every start scans all
// fonts again; point it at a folder that can be.
void ensureWritableFontCache() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset. With neither variable usable, `base` stays
    // empty and the fallback is tried.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".cache";
    if (!base.empty() && writableFolder(base / "fontconfig")) return;
    std::error_code ec;
    auto fallback = std::filesystem::temp_directory_path(ec) /
                    ("pellimore-cache-" + std::to_string(::getuid()));
    if (writableFolder(fallback / "fontconfig")) {
        // Changed only once the fallback has proved writable; otherwise the environment stays as
        // it was.
        cacheOverride = fallback.string();
        ::setenv("XDG_CACHE_HOME", cacheOverride.c_str(), 1);
    }
}

class FontSystem {
  public:
    static FontSystem& get() {
        // Built on the first call, which is when the cost of starting the fonts is paid.
        static FontSystem instance;
        return instance;
    }
    PangoContext* context() const { return context_; }

  private:
    FontSystem() {
        // Must come before the font map, because fontconfig reads XDG_CACHE_HOME when it starts.
        ensureWritableFontCache();
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        cairo_font_options_t* options = cairo_font_options_create();
        // Grey-scale antialiasing: sub-pixel colours would fringe on a texture
        // that is scaled and rotated.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        // Without metric hinting, advances are not rounded to whole pixels, so line widths stay
        // nearly proportional across scales.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_, options);
        // The context keeps its own copy of the options.
        cairo_font_options_destroy(options);
    }
    ~FontSystem() {
        // Only our own references: cairo's and fontconfig's global caches may
        // still hold fonts at exit, and tearing those down asserts.
        g_object_unref(context_);
        g_object_unref(fontMap_);
    }
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
};

std::mutex layoutMutex;  // Pango contexts are not thread-safe

PangoAlignment toPango(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return PANGO_ALIGN_LEFT;
        case TextAlign::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlign::Right:
            return PANGO_ALIGN_RIGHT;
    }
    return PANGO_ALIGN_LEFT;
}

// Releases the layout on every way out, exceptions included. It must not be copied, as each copy
// would drop the same reference.
struct LayoutPtr {
    PangoLayout* p;
    ~LayoutPtr() { g_object_unref(p); }
};

void collectFamiliesOf(PangoLayout* layout, std::vector<std::string>& out) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // The iterator yields a null run at the end of each line. In a do-while loop `continue`
        // goes to the condition, so the iterator still moves on.
        if (!run) continue;
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        std::string family =
            pango_font_description_get_family(d) ? pango_font_description_get_family(d) : "";
        pango_font_description_free(d);
        if (std::find(out.begin(), out.end(), family) == out.end()) out.push_back(family);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
}

std::string moduleFontCacheOverride() {
    return cacheOverride;
}

void moduleStartFontSystem() {
    // The same lock as for a layout, so starting the fonts ahead cannot overlap one on another
    // thread.
    std::lock_guard lock(layoutMutex);
    FontSystem::get();
}

// Measures the text first, sizes a bitmap to hold box, ink and emboss edges, then draws into it.
// Works in pixels throughout and converts to points only for the results.
TextBitmap moduleLayoutText(std::string_view text, const TextStyle& style, float scale,
                            bool collectFamilies) {
    const FontFace* face = findFace(style.font);
    if (!face) throw std::runtime_error("unknown font '" + style.font + "': not in the font table");
    // Written as a negation so that NaN is replaced too, along with zero and negative scales.
    if (!(scale > 0)) scale = 1;

    std::lock_guard lock(layoutMutex);
    PangoContext* context = FontSystem::get().context();
    LayoutPtr layout{pango_layout_new(context)};

    PangoFontDescription* desc = pango_font_description_new();
    const std::string families = familyList(*face, style.language);
    pango_font_description_set_family(desc, families.c_str());
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(face->weight));
    // An absolute size is in device units, so no screen resolution enters into it: 12 points at
    // scale 2 is 24 pixels, or 24576 Pango units. The minimum is one pixel.
    pango_font_description_set_absolute_size(desc,
                                             std::max(1.0f, style.size * scale) * PANGO_SCALE);
    pango_layout_set_font_description(layout.p, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    // Pango needs a NUL-terminated string here; data() provides one because the table's tags are
    // string literals.
    pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(
                                      languageFonts(style.language).pangoLang.data())));
    pango_layout_set_attributes(layout.p, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_alignment(layout.p, toPango(style.align));
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout.p, static_cast<int>(style.wrapWidth * scale * PANGO_SCALE));
        // Breaks between words, and inside a word only when it does not fit on a line by itself.
        pango_layout_set_wrap(layout.p, PANGO_WRAP_WORD_CHAR);
    }
    // The length is passed because a string_view need not end in NUL.
    pango_layout_set_text(layout.p, text.data(), static_cast<int>(text.size()));

    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.p, &ink, &logical);
    if (style.wrapWidth > 0) {
        // The box becomes the full wrap width from the left edge, whatever the lines measure, so
        // centred and right-aligned lines keep their place in it. A width of 75 points at scale
        // 1.5 is 112.5 pixels, rounded up to 113.
        logical.x = 0;
        logical.width = static_cast<int>(std::ceil(style.wrapWidth * scale));
    }
    // The bitmap covers the box and whatever ink reaches past it, plus the
    // emboss edges.
    const int edge = style.embossed ? std::max(1, static_cast<int>(std::lround(scale))) : 0;
    // One spare pixel on each side. If the ink starts at -3 and the box at 0, x0 is -4; at scale 2
    // originX then becomes 2 points.
    const int x0 = std::min(ink.x, logical.x) - 1;
    const int y0 = std::min(ink.y, logical.y) - 1 - edge;
    const int x1 = std::max(ink.x + ink.width, logical.x + logical.width) + 1;
    const int y1 = std::max(ink.y + ink.height, logical.y + logical.height) + 1 + edge;

    TextBitmap out;
    out.scale = scale;
    out.width = logical.width / scale;
    out.height = logical.height / scale;
    out.originX = (logical.x - x0) / scale;
    out.originY = (logical.y - y0) / scale;
    out.pixelWidth = std::max(1, x1 - x0);
    out.pixelHeight = std::max(1, y1 - y0);
    out.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout.p);
    if (collectFamilies) collectFamiliesOf(layout.p, out.families);

    // Cairo sets the row length, so the buffer must be sized by the stride and not by the pixel
    // width.
    out.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, out.pixelWidth);
    // Zero is fully transparent. The surface below draws straight into this vector, which must not
    // be resized while the surface exists.
    out.pixels.assign(static_cast<size_t>(out.stride) * out.pixelHeight, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        out.pixels.data(), CAIRO_FORMAT_ARGB32, out.pixelWidth, out.pixelHeight, out.stride);
    cairo_t* cr = cairo_create(surface);
    auto draw = [&](double dx, double dy, double r, double g, double b, double a) {
        cairo_set_source_rgba(cr, r, g, b, a);
        // Moves the layout so that pixel x0, y0 of its own coordinates lands on the bitmap's first
        // pixel.
        cairo_move_to(cr, -x0 + dx, -y0 + dy);
        pango_cairo_show_layout(cr, layout.p);
    };
    const TextColor& c = style.color;
    // The edges go first so that the glyphs cover all but their rims. Their alpha follows the
    // text's, so a faded text has faded edges.
    if (style.embossed) {
        draw(0, edge, 1, 1, 1, 0.6 * c.a);   // highlight below
        draw(0, -edge, 0, 0, 0, 0.5 * c.a);  // shadow above
    }
    draw(0, 0, c.r, c.g, c.b, c.a);
    cairo_destroy(cr);
    // Flushed so that all drawing has reached the vector, and destroyed before the vector is
    // handed to the caller.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return out;
}

// Takes no layoutMutex, as it uses no Pango object and draws on a surface of its own.
TextBitmap moduleRoundedBox(float w, float h, float radius, float scale, TextColor fill,
                            TextColor stroke) {
    TextBitmap out;
    out.scale = scale;
    out.width = w;
    out.height = h;
    out.pixelWidth = std::max(1, static_cast<int>(std::ceil(w * scale)));
    out.pixelHeight = std::max(1, static_cast<int>(std::ceil(h * scale)));
    out.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, out.pixelWidth);
    out.pixels.assign(static_cast<size_t>(out.stride) * out.pixelHeight, 0);
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        out.pixels.data(), CAIRO_FORMAT_ARGB32, out.pixelWidth, out.pixelHeight, out.stride);
    cairo_t* cr = cairo_create(s);
    // From here on coordinates are in points, the line width included.
    cairo_scale(cr, scale, scale);
    // A stroke lies half on each side of its path, so the path is inset by 1.25 points to keep the
    // outline inside the bitmap. For w = 100 it runs from 1.25 to 98.75.
    const double line = 2.5, r = radius, x = line / 2, y = line / 2, iw = w - line, ih = h - line;
    cairo_new_sub_path(cr);
    // Corners run clockwise from the top right. cairo_arc() joins each to the one before with a
    // straight line, and closing the path adds the top side.
    cairo_arc(cr, x + iw - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + iw - r, y + ih - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + ih - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    // Keeps the path for the stroke, which then covers the inner rim of the fill.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, stroke.r, stroke.g, stroke.b, stroke.a);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return out;
}

// What `f` returns, or on an exception its message in `error` and an empty value.
template <typename F>
auto reported(std::string& error, F&& f) -> decltype(f()) {
    // An empty string means success to the caller, so text left from an earlier call must go.
    error.clear();
    try {
        return f();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        // Things thrown that are not std::exception carry no message, yet `error` must not stay
        // empty.
        error = "the text module failed";
    }
    if constexpr (!std::is_void_v<decltype(f())>) return {};
}

// The entries are matched by position, so their order must follow the members of TextModule. The
// lambdas capture nothing, which lets them become plain function pointers.
const TextModule kModule{
    [](std::string_view text, const TextStyle& style, float scale, bool collectFamilies,
       std::string& error) {
        return reported(error,
                        [&] { return moduleLayoutText(text, style, scale, collectFamilies); });
    },
    [](std::string& error) { reported(error, [] { moduleStartFontSystem(); }); },
    [](std::string& error) { return reported(error, [] { return moduleFontCacheOverride(); }); },
    [](float w, float h, float radius, float scale, TextColor fill, TextColor stroke,
       std::string& error) {
        return reported(error, [&] { return moduleRoundedBox(w, h, radius, scale, fill, stroke); });
    }};

}  // namespace

}  // namespace engine

// C linkage keeps the name unmangled, since the loader looks it up as a string, and default
// visibility exports it even when other symbols are hidden. The table is static and stays valid
// while the module is loaded.
extern "C" __attribute__((visibility("default"))) const engine::TextModule* pellimoreTextModule() {
    return &engine::kModule;
}
