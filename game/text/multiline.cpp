#include "game/text/multiline.h"

#include "engine/display/group.h"
#include "engine/display/text.h"

namespace text {

std::shared_ptr<engine::Group> newCenteredMultilineText(engine::Runtime& runtime,
                                                        const std::vector<std::string>& lines,
                                                        const std::string& font, float size,
                                                        std::optional<float> spacing,
                                                        bool embossed) {
    auto group = engine::Group::create();
    const float gap = spacing.value_or(size / 2);
    const int count = int(lines.size());
    for (int i = 1; i <= count; ++i) {
        const std::string& line = lines[std::size_t(i - 1)];
        auto t = embossed ? engine::Text::createEmbossed(runtime, line, font, size)
                          : engine::Text::create(runtime, line, font, size);
        // Centred on its point, so a later change of size keeps the centre in place.
        t->anchorX = t->anchorY = 0.5f;
        t->x = 0;
        t->y = centeredLineY(i, count, size, gap);
        group->insert(t);
    }
    return group;
}

void loopGroup(engine::Group& group, const std::function<void(engine::DisplayObject&)>& visit) {
    // A copy: the visit may re-insert or remove children.
    const auto children = group.children();
    for (const auto& child : children) visit(*child);
}

}  // namespace text
