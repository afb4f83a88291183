// The fire emitter "E6": made unstarted at (240, 270) at set-up, below the
// snow, and never started. No record switches it on.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

// Nothing unless the record has `fire`.
std::unique_ptr<board::RewardFeature> makeFire(const SceneConfig& record);

}  // namespace pellimore::rewards
