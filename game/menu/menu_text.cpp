/*
 * Makes and styles the menu's texts and shrinks them to the room they have. Creation and early
 * preparation use the same font, size, colour and app language, so a text prepared ahead matches
 * the one made later.
 */
#include "game/menu/menu_text.h"

#include <algorithm>
#include <cmath>

#include "game/shell/app.h"

namespace menu {

std::shared_ptr<engine::Text> makeText(shell::App& app, std::string_view text,
                                       std::string_view font, float size, Colour colour) {
    auto t = engine::Text::create(app.runtime, std::string(text), std::string(font), size);
    t->setLanguage(app.language);
    setTextColour(*t, colour);
    return t;
}

void setTextColour(engine::Text& text, Colour colour) {
    text.setColor({colour.r, colour.g, colour.b, 1});
}

engine::TextStyle menuTextStyle(shell::App& app, std::string_view font, float size, Colour colour) {
    engine::TextStyle style;
    style.font = std::string(font);
    style.size = size;
    style.color = {colour.r, colour.g, colour.b, 1};
    style.language = app.language;
    return style;
}

void prepareMenuText(shell::App& app, std::string_view text, std::string_view font, float size,
                     Colour colour) {
    engine::prepareText(app.runtime, std::string(text), menuTextStyle(app, font, size, colour));
}

void fitWidth(engine::Text& text, float room) {
    if (room <= 0) return;
    // The size on entry is the ceiling, so a later call never grows back a text shrunk earlier.
    const float tableSize = text.style().size;
    auto shown = [&] { return text.width() * std::abs(text.xScale); };
    if (shown() <= room) return;
    // Glyph widths do not scale exactly with the size: a few passes settle it.
    for (int pass = 0; pass < 4 && shown() > room; ++pass) {
        // Rounds down to a half point: size 30, shown 201 wide in a room of 150, gives 22.39 and
        // so 22. The next line takes off at least half a point, so each pass makes progress.
        const float size = std::floor(text.style().size * room / shown() * 2) / 2;
        text.setSize(std::min(size, text.style().size - 0.5f));
    }
    // Then the largest half-point size that fits, never above the table's.
    while (text.style().size + 0.5f <= tableSize) {
        const float size = text.style().size;
        text.setSize(size + 0.5f);
        if (shown() > room) {
            text.setSize(size);
            break;
        }
    }
}

void fitBetween(engine::Text& text, float left, float right) {
    // The nearer edge decides, as x is the centre: x 100 within 2 and 478 gives 2 * 98 = 196.
    fitWidth(text, 2 * std::min(text.x - left, right - text.x));
}

}  // namespace menu
