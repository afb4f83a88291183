// One lane of passing traffic, from the left or from the right as the record's
// `scrollleft` says: its three vehicles switched on before the rigs are built,
// parked after them with the siren vehicle's light running, and one pass at a
// time in the first step of the reward frame, at the speed the frame before left.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

// Nothing unless the record has `traffic` and no two-lane form (`trafficlanes`).
std::unique_ptr<board::RewardFeature> makeSingleLaneTraffic(const SceneConfig& record);

}  // namespace pellimore::rewards
