/*
 * Turns the spinner a fixed step per reward frame; the angle is kept only in the display object.
 */
#include "game/rewards/windmill.h"

#include "engine/display/display_object.h"

namespace pellimore::rewards {

namespace {

constexpr int kSpinnerSlot = 6;
constexpr float kSpinnerDegreesPerFrame = 1;

}  // namespace

void Windmill::step(board::RewardSlot, board::RewardScene& scene) {
    // Nothing here wraps the angle: 360 steps make one full turn.
    scene.scenery()[kSpinnerSlot]->rotation += kSpinnerDegreesPerFrame;
}

std::unique_ptr<board::RewardFeature> makeWindmill(const SceneConfig& record) {
    if (!record.windmill) return nullptr;
    return std::make_unique<Windmill>();
}

}  // namespace pellimore::rewards
