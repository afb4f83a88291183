// The five roadside trees, scenery slots 11 to 15: made hidden at set-up where
// the puzzle picture has them, shown by their reveal entry in slot order, and
// each reward frame moved by the driving speed and wrapped with a fresh size
// and foot, in the direction the record gives the roadside trees.
#pragma once

#include <array>
#include <memory>

#include "game/rewards/road_rules.h"
#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

class RoadsideTrees final : public SceneryFeature {
  public:
    RoadsideTrees()
        : SceneryFeature("roadside trees", Reveal::roadsidetrees,
                         board::RewardSlot::RoadsideTrees) {}
    void makeScenery(board::RewardScene& scene, board::SceneryTable& table) override;
    void step(board::RewardSlot, board::RewardScene& scene) override;

  private:
    std::array<TreePlace, 5> trees_{};  // slots 11 to 15, kept exact between frames
};

std::unique_ptr<board::RewardFeature> makeRoadsideTrees(const SceneConfig& record);

}  // namespace pellimore::rewards
