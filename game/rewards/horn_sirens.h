// The upper-left reward button as a second siren: on for a record whose
// `hornsirens` names the vehicles it lights.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

std::unique_ptr<board::RewardFeature> makeHornSirens(const SceneConfig& record);

}  // namespace pellimore::rewards
