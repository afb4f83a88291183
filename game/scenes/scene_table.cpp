// The game's scene modules, one line each: the scene name and the function that loads its
// module. To add a scene, declare its factory below and add its line to kSceneTable.
#include "game/scenes/registry.h"

namespace shell {
// Stands in for the title until the menu's title scene lands (game/shell/placeholder_title.cpp).
std::unique_ptr<scenes::SceneModule> makePlaceholderTitle(App& app, const std::string& name);
}  // namespace shell

namespace scenes {
namespace {

const SceneTableEntry kSceneTable[] = {
    {"title", &shell::makePlaceholderTitle},
};

}  // namespace

SceneRegistry gameScenes() {
    SceneRegistry registry;
    for (const auto& entry : kSceneTable) registry.add(entry.name, entry.factory);
    return registry;
}

}  // namespace scenes
