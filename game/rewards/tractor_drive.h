// Tractor drive: in a driving record that shows the tractor, the tractor and
// its smoke "smoke1" move right by `drivespeed` each reward frame, the last
// move of the drive step, and come back in at `wrapto` once at `wrapat`.
#pragma once

#include <memory>
#include <optional>

#include "game/board/reward_feature.h"
#include "game/rewards/motion_rules.h"

namespace pellimore::rewards {

class TractorDrive final : public board::RewardFeature {
  public:
    explicit TractorDrive(const SceneConfig& record)
        : wrapat_(record.tractor.wrapat), wrapto_(record.tractor.wrapto) {}

    std::string_view name() const override { return "tractor drive"; }
    std::span<const board::RewardSlot> slots() const override;
    void step(board::RewardSlot, board::RewardScene& scene) override;

  private:
    double wrapat_, wrapto_;
    // Where the tractor and its smoke are, kept exact between frames; the
    // smoke keeps the x distance from the tractor that set-up gave it.
    std::optional<TractorPlace> place_;
    double smokedx_ = 0;
};

std::unique_ptr<board::RewardFeature> makeTractorDrive(const SceneConfig& record);

}  // namespace pellimore::rewards
