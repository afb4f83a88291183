// Two lanes of passing traffic at once, in the traffic place of the reward
// frame: on for a record that carries `trafficlanes` with a lane on and `traffic`.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

std::unique_ptr<board::RewardFeature> makeTwoLanes(const SceneConfig& record);

}  // namespace pellimore::rewards
