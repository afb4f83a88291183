/*
 * Scrolls both tree strips by the drive speed, each on its own double that is then copied,
 * rounded, to its scenery slot.
 */
#include "game/rewards/tree_strips.h"

#include "engine/display/display_object.h"
#include "game/rewards/motion_rules.h"

namespace pellimore::rewards {

void TreeStrips::step(board::RewardSlot, board::RewardScene& scene) {
    board::SceneryTable& s = scene.scenery();
    // Slots 1 and 2 must be filled by the first step; later steps take x from here, not from the
    // slots.
    if (!x_) x_ = std::array<double, 2>{s[1]->x, s[2]->x};
    const double speed = scene.drive().speed();
    for (int i = 0; i < 2; ++i) {
        double& x = (*x_)[size_t(i)];
        x = treestripstep(x, speed);
        s[size_t(i + 1)]->x = static_cast<float>(x);
    }
}

std::unique_ptr<board::RewardFeature> makeTreeStrips(const SceneConfig& record) {
    if (!record.treestrips()) return nullptr;
    return std::make_unique<TreeStrips>();
}

}  // namespace pellimore::rewards
