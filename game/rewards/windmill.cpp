#include "game/rewards/windmill.h"

#include <array>

#include "engine/display/display_object.h"
#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<Reveal, 1> kReveals{Reveal::windmill};
constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::Spinner};
constexpr int kSpinnerSlot = 6;
constexpr float kSpinnerDegreesPerFrame = 1;

}  // namespace

board::FeatureClaims Windmill::claims() const {
    return {.reveals = kReveals};
}

void Windmill::makeScenery(board::RewardScene& scene, board::SceneryTable& table) {
    makeScenerySlots(scene, table, Reveal::windmill);
}

void Windmill::reveal(Reveal entry, board::RewardScene& scene) {
    revealScenery(scene, entry);
}

std::span<const board::RewardSlot> Windmill::slots() const {
    return kSlots;
}

void Windmill::step(board::RewardSlot, board::RewardScene& scene) {
    scene.scenery()[kSpinnerSlot]->rotation += kSpinnerDegreesPerFrame;
}

std::unique_ptr<board::RewardFeature> makeWindmill(const SceneConfig& record) {
    if (!record.windmill) return nullptr;
    return std::make_unique<Windmill>();
}

}  // namespace pellimore::rewards
