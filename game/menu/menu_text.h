// The menu screens' texts: made in the app's language, in the fonts and colours the screens use.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/display/text.h"

namespace shell {
class App;
}

namespace menu {

struct Colour {
    float r, g, b;
};

inline constexpr Colour kWhite{1, 1, 1};
// The hints under the hold gates.
inline constexpr Colour kHintGrey{0.275f, 0.275f, 0.275f};

inline constexpr std::string_view kRoundFont = "CoolveticaRg-Regular";
inline constexpr std::string_view kPrintFont = "PrintBold";
inline constexpr std::string_view kSystemFont = "system";

// A text centred on its place, laid out for the app's language.
std::shared_ptr<engine::Text> makeText(shell::App& app, std::string_view text,
                                       std::string_view font, float size, Colour colour);
void setTextColour(engine::Text& text, Colour colour);

}  // namespace menu
