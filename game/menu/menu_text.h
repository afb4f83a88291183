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
// The style makeText gives a text; and that text laid out ahead of its first use
// (engine::prepareText), for a screen that is about to be built.
engine::TextStyle menuTextStyle(shell::App& app, std::string_view font, float size, Colour colour);
void prepareMenuText(shell::App& app, std::string_view text, std::string_view font, float size,
                     Colour colour);

// The screens' places and sizes were set for narrower faces than ours: a text that would run past
// its room is drawn smaller instead (in half points), never larger than its table size.
// Shrinks the text until its shown width is at most `room`.
void fitWidth(engine::Text& text, float room);
// Shrinks the text, keeping its centre, until it lies within [left, right].
void fitBetween(engine::Text& text, float left, float right);

// The content width, and the margin a fitted text keeps from the screen's edge and its neighbours.
inline constexpr float kScreenWidth = 480;
inline constexpr float kFitMargin = 2;

}  // namespace menu
