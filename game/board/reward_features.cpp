// The table of reward features. A new feature adds one line here; its place
// in the reward frame comes from its slots, not from this order.
#include <array>

#include "game/board/reward_feature.h"
#include "game/rewards/horn_sirens.h"
#include "game/rewards/two_lanes.h"

namespace pellimore::board {

namespace {

constexpr std::array kFeatureFactories = {
    &rewards::makeTwoLanes,
    &rewards::makeHornSirens,
};

}  // namespace

std::vector<std::unique_ptr<RewardFeature>> makeRewardFeatures(const SceneConfig& record) {
    std::vector<std::unique_ptr<RewardFeature>> features;
    for (RewardFeatureFactory make : kFeatureFactories)
        if (auto feature = make(record)) features.push_back(std::move(feature));
    checkClaims(features);
    return features;
}

}  // namespace pellimore::board
