// Drive control: in a record with `drivemode`, the upper-right reward slot is
// the drive button. Held, it sets `accelerating` and loops the engine sound;
// the drive step moves `drivespeed` by the speed model once a reward frame.
#pragma once

#include <memory>
#include <set>

#include "engine/input/touch.h"
#include "game/board/reward_feature.h"
#include "game/rewards/speed_model.h"

namespace pellimore::rewards {

class DriveControl final : public board::RewardFeature {
  public:
    explicit DriveControl(const SceneConfig& record) : model_(speedmodel(record)) {}

    std::string_view name() const override { return "drive control"; }
    board::FeatureClaims claims() const override { return {.upperRight = true}; }
    std::span<const board::RewardSlot> slots() const override;
    void step(board::RewardSlot, board::RewardScene& scene) override;
    TouchHandler upperRightHandler(board::RewardScene& scene) override;
    void onLeave(board::RewardScene& scene) override;

    bool accelerating() const { return accelerating_; }
    bool active() const { return active_; }

  private:
    bool drivetouched(board::RewardScene& scene, const engine::TouchEvent& e);

    SpeedModel model_;
    bool accelerating_ = false;
    bool active_ = false;                // the button's press pattern field
    std::set<engine::TouchId> focused_;  // touches whose focus the button took
};

// The feature when the record drives, else nothing.
std::unique_ptr<board::RewardFeature> makeDriveControl(const SceneConfig& record);

// `enginechannel`: the channel the last press started the engine loop on, or
// the loop's own channel, 20, before the first press.
int enginechannel(board::RewardScene& scene);

}  // namespace pellimore::rewards
