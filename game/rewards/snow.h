// Falling snow: the emitter "E5" made unstarted at set-up, started by the snow
// entry of the reveal and raised once right after the reveal, so the flakes
// fall over the finished picture; each reward frame then puts the two reward
// slots back above them, after the board frame and the back button.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

// Nothing unless the record has `snow`.
std::unique_ptr<board::RewardFeature> makeSnow(const SceneConfig& record);

}  // namespace pellimore::rewards
