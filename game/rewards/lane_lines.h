// The four lane lines (scenery slots 7 to 10): made hidden at set-up, shown by
// their reveal entry, moved each reward frame by the driving speed in the way
// the record's scenery runs.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

// Nothing unless the record has `yellowlines`.
std::unique_ptr<board::RewardFeature> makeLaneLines(const SceneConfig& record);

}  // namespace pellimore::rewards
