#include "game/menu/menu_text.h"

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

}  // namespace menu
