// The penguin by the road: inside the drive step, right after the speed
// update, it slides right by this frame's speed and comes back in from the
// left, newly dressed, once it is far beyond the right edge.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

// Nothing unless the penguin is on in the roadside role and the record drives.
std::unique_ptr<board::RewardFeature> makeRoadsidePenguin(const SceneConfig& record);

}  // namespace pellimore::rewards
