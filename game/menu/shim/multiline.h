// SHIM until the text module's `newCenteredMultilineText` and `loopGroup` (game/text/multiline.h)
// have their display side: the same contract, built on its line layout. Replace the calls in
// title_scene.cpp with text:: ones and delete this folder then.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class Group;
class Runtime;
}  // namespace engine

namespace menu::shim {

std::shared_ptr<engine::Group> newCenteredMultilineText(engine::Runtime& runtime,
                                                        const std::vector<std::string>& lines,
                                                        const std::string& font, float size,
                                                        std::optional<float> spacing = {});

void loopGroup(engine::Group& group, const std::function<void(engine::DisplayObject&)>& visit);

}  // namespace menu::shim
