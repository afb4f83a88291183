/*
 * Builds a group with one text per string, each line's y taken from the text module's layout, and
 * hands a group's direct children to a visitor.
 */
#include "game/menu/shim/multiline.h"

#include "engine/display/group.h"
#include "engine/display/text.h"
#include "game/text/multiline.h"

namespace menu::shim {

std::shared_ptr<engine::Group> newCenteredMultilineText(engine::Runtime& runtime,
                                                        const std::vector<std::string>& lines,
                                                        const std::string& font, float size,
                                                        std::optional<float> spacing) {
    auto group = engine::Group::create();
    const int n = static_cast<int>(lines.size());
    for (int i = 1; i <= n; ++i) {
        auto line = engine::Text::create(runtime, lines[static_cast<size_t>(i - 1)], font, size);
        // centeredLineY takes i counted from 1, while the vector is read at i - 1. Without a given
        // spacing half the size is used, so size 12 gets 6.
        line->y = text::centeredLineY(i, n, size, spacing.value_or(size / 2));
        group->insert(line);
    }
    return group;
}

void loopGroup(engine::Group& group, const std::function<void(engine::DisplayObject&)>& visit) {
    for (const auto& child : group.children()) visit(*child);
}

}  // namespace menu::shim
