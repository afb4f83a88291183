#include "game/rewards/tree_strips.h"

#include "engine/display/display_object.h"
#include "game/rewards/motion_rules.h"
#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<Reveal, 1> kReveals{Reveal::treestrips};
constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::TreeStrips};

}  // namespace

board::FeatureClaims TreeStrips::claims() const {
    return {.reveals = kReveals};
}

void TreeStrips::makeScenery(board::RewardScene& scene, board::SceneryTable& table) {
    makeScenerySlots(scene, table, Reveal::treestrips);
}

void TreeStrips::reveal(Reveal entry, board::RewardScene& scene) {
    revealScenery(scene, entry);
}

std::span<const board::RewardSlot> TreeStrips::slots() const {
    return kSlots;
}

void TreeStrips::step(board::RewardSlot, board::RewardScene& scene) {
    board::SceneryTable& s = scene.scenery();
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
