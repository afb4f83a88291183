// The centred multi-line text helper: stacks lines of text about a common centre, and visits the
// children of a group.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DisplayObject;
class Group;
class Runtime;
}  // namespace engine

namespace text {

// Centre y of line `i` (1-based) of `count` lines at font size `size` with `spacing` points
// between lines. The step between centres is spacing + size / 2.
float centeredLineY(int i, int count, float size, float spacing);

// A new group (not inserted anywhere) with one text per line, centred at x 0 and stacked about
// y 0. `spacing` defaults to half the size, so the step equals the size.
std::shared_ptr<engine::Group> newCenteredMultilineText(engine::Runtime& runtime,
                                                        const std::vector<std::string>& lines,
                                                        const std::string& font, float size,
                                                        std::optional<float> spacing = {},
                                                        bool embossed = false);

// Calls `visit` with each child of `group`, lowest first.
void loopGroup(engine::Group& group, const std::function<void(engine::DisplayObject&)>& visit);

}  // namespace text
