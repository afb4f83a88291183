#include "game/rewards/fire.h"

#include "engine/display/group.h"

namespace pellimore::rewards {

namespace {

class Fire final : public board::RewardFeature {
  public:
    std::string_view name() const override { return "fire"; }

    // Listed before the snow in the feature table, so it lies beneath it.
    void makeEffects(board::RewardScene& scene) override {
        auto view = scene.effects().makefire("E6");
        view->x = 240;
        view->y = 270;
        scene.group().insert(std::move(view));
    }
};

}  // namespace

std::unique_ptr<board::RewardFeature> makeFire(const SceneConfig& record) {
    if (!record.fire) return nullptr;
    return std::make_unique<Fire>();
}

}  // namespace pellimore::rewards
