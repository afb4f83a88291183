// A stand-in "title" scene: a plain sky-blue screen, shown after the splash until the menu's
// real title scene is registered in game/scenes/scene_table.cpp. Remove it then.
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "game/scenes/scene_module.h"
#include "game/shell/app.h"

namespace shell {
namespace {

class PlaceholderTitle : public scenes::SceneModule {
  public:
    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams&) override {
        auto group = engine::Group::create();
        group->name = "placeholder title";
        auto sky = engine::Rect::create(0, 0, 480, 320);
        sky->anchorX = sky->anchorY = 0;
        sky->fill = {0.55f, 0.8f, 0.95f, 1};
        group->insert(sky);
        auto ground = engine::Rect::create(0, 240, 480, 80);
        ground->anchorX = ground->anchorY = 0;
        ground->fill = {0.45f, 0.75f, 0.35f, 1};
        group->insert(ground);
        return group;
    }
};

}  // namespace

std::unique_ptr<scenes::SceneModule> makePlaceholderTitle(App&, const std::string&) {
    return std::make_unique<PlaceholderTitle>();
}

}  // namespace shell
