// The table of reward features. A new feature adds one line here; its place
// in the reward frame comes from its slots, not from this order.
#include <array>

#include "game/board/reward_feature.h"
#include "game/rewards/drive_control.h"
#include "game/rewards/fire.h"
#include "game/rewards/horn_sirens.h"
#include "game/rewards/lane_lines.h"
#include "game/rewards/plane_drift.h"
#include "game/rewards/police_drive.h"
#include "game/rewards/roadside_penguin.h"
#include "game/rewards/roadside_trees.h"
#include "game/rewards/single_lane_traffic.h"
#include "game/rewards/snow.h"
#include "game/rewards/texture_strips.h"
#include "game/rewards/tractor_drive.h"
#include "game/rewards/tree_strips.h"
#include "game/rewards/two_lanes.h"
#include "game/rewards/two_vehicle_siren.h"
#include "game/rewards/windmill.h"

namespace pellimore::board {

namespace {

constexpr std::array kFeatureFactories = {
    &rewards::makeTwoLanes,
    &rewards::makeHornSirens,
    &rewards::makeDriveControl,
    &rewards::makeTractorDrive,
    &rewards::makeTreeStrips,
    &rewards::makeTextureStrips,
    &rewards::makeWindmill,
    &rewards::makePlaneDrift,
    &rewards::makeRoadsideTrees,
    &rewards::makePoliceDrive,
    &rewards::makeTwoVehicleSiren,
    &rewards::makeSingleLaneTraffic,
    &rewards::makeRoadsidePenguin,
    &rewards::makeLaneLines,
    &rewards::makeFire,  // before the snow: its emitter lies beneath the flakes
    &rewards::makeSnow,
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
