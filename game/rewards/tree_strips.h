// Tree strips, scenery slots 1 and 2: built by `scenerystrips` (puzzles 2 and
// 3) or `trees` (the later records), revealed by the tree strips entry, and
// scrolled leftward by `drivespeed` each reward frame.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

class TreeStrips final : public board::RewardFeature {
  public:
    std::string_view name() const override { return "tree strips"; }
    board::FeatureClaims claims() const override;
    void makeScenery(board::RewardScene& scene, board::SceneryTable& table) override;
    void reveal(Reveal entry, board::RewardScene& scene) override;
    std::span<const board::RewardSlot> slots() const override;
    void step(board::RewardSlot, board::RewardScene& scene) override;

  private:
    std::optional<std::array<double, 2>> x_;  // slots 1 and 2, kept exact between frames
};

std::unique_ptr<board::RewardFeature> makeTreeStrips(const SceneConfig& record);

}  // namespace pellimore::rewards
