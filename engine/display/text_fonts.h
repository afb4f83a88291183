// The one table that maps the font names the game uses to real font families
// (Debian packages found through fontconfig), and the family list each
// language needs so every script gets its own face.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The name that asks for the platform's plain interface face.
inline constexpr std::string_view kSystemFont = "system";

struct FontFace {
    std::string_view name;    // as the game asks for it
    std::string_view family;  // fontconfig family
    int weight;               // CSS-style weight: 400 regular, 700 bold
};

struct LanguageFonts {
    std::string_view code;       // the game's language code
    std::string_view families;   // comma list tried after the face's own family
    std::string_view pangoLang;  // language tag for shaping and font choice
};

// The face for a font name; an unknown name is reported by the caller and
// falls back to the system face.
const FontFace* findFace(std::string_view name);
const FontFace& systemFace();
// The family list of a language; unknown codes get the Latin list.
const LanguageFonts& languageFonts(std::string_view code);

// "Andika,Noto Sans CJK KR,Noto Sans": the face's family, then the language's.
std::string familyList(const FontFace& face, std::string_view language);

}  // namespace engine
