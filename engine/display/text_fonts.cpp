#include "engine/display/text_fonts.h"

#include <array>

namespace engine {

namespace {

// Andika is a rounded print face made for early readers; it covers Latin and
// Cyrillic. The round display face is narrow, as the menus' fixed places need:
// Roboto Condensed (Latin, Cyrillic). Noto covers everything else.
constexpr std::array kFaces = {
    FontFace{"PrintBold", "Andika", 700},
    FontFace{"Print", "Andika", 400},
    FontFace{"CoolveticaRg-Regular", "Roboto Condensed", 500},
    FontFace{kSystemFont, "Noto Sans", 400},
};

// Pango picks fonts by language only partly, so each language names its
// families. The CJK faces share Han code points, so the regional one must come
// first (Korean Han would otherwise take the Japanese forms).
constexpr std::array kLanguages = {
    LanguageFonts{"en", "Noto Sans", "en"},
    LanguageFonts{"fr", "Noto Sans", "fr"},
    LanguageFonts{"it", "Noto Sans", "it"},
    LanguageFonts{"de", "Noto Sans", "de"},
    LanguageFonts{"es", "Noto Sans", "es"},
    LanguageFonts{"pt", "Noto Sans", "pt"},
    LanguageFonts{"pt-PT", "Noto Sans", "pt"},
    LanguageFonts{"sv", "Noto Sans", "sv"},
    LanguageFonts{"da", "Noto Sans", "da"},
    LanguageFonts{"nl", "Noto Sans", "nl"},
    LanguageFonts{"nb", "Noto Sans", "nb"},
    LanguageFonts{"fi", "Noto Sans", "fi"},
    LanguageFonts{"ru", "Noto Sans", "ru"},
    LanguageFonts{"zh-Hans", "Noto Sans CJK SC,Noto Sans", "zh-cn"},
    LanguageFonts{"zh-Hant", "Noto Sans CJK TC,Noto Sans", "zh-tw"},
    LanguageFonts{"ja", "Noto Sans CJK JP,Noto Sans", "ja"},
    LanguageFonts{"ko", "Noto Sans CJK KR,Noto Sans", "ko"},
    LanguageFonts{"ar", "Noto Sans Arabic,Noto Sans", "ar"},
};

}  // namespace

const FontFace* findFace(std::string_view name) {
    for (const auto& f : kFaces)
        if (f.name == name) return &f;
    return nullptr;
}

const FontFace& systemFace() {
    return *findFace(kSystemFont);
}

const LanguageFonts& languageFonts(std::string_view code) {
    for (const auto& l : kLanguages)
        if (l.code == code) return l;
    return kLanguages.front();
}

std::string familyList(const FontFace& face, std::string_view language) {
    std::string list(face.family);
    list += ',';
    list += languageFonts(language).families;
    return list;
}

}  // namespace engine
