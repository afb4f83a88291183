// Tree strips, scenery slots 1 and 2: built by `scenerystrips` (puzzles 2 and
// 3) or `trees` (the later records), revealed by the tree strips entry, and
// scrolled leftward by `drivespeed` each reward frame.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

class TreeStrips final : public SceneryFeature {
  public:
    TreeStrips()
        : SceneryFeature("tree strips", Reveal::treestrips, board::RewardSlot::TreeStrips) {}
    void step(board::RewardSlot, board::RewardScene& scene) override;

  private:
    std::optional<std::array<double, 2>> x_;  // slots 1 and 2, kept exact between frames
};

std::unique_ptr<board::RewardFeature> makeTreeStrips(const SceneConfig& record);

}  // namespace pellimore::rewards
