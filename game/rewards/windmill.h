// The windmill, scenery slots 5 and 6: the mill and its spinner, built by the
// record's `windmill`, revealed by the windmill entry (spinner above the mill),
// the spinner turning one degree every reward frame whatever the drive does.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

class Windmill final : public board::RewardFeature {
  public:
    std::string_view name() const override { return "windmill"; }
    board::FeatureClaims claims() const override;
    void makeScenery(board::RewardScene& scene, board::SceneryTable& table) override;
    void reveal(Reveal entry, board::RewardScene& scene) override;
    std::span<const board::RewardSlot> slots() const override;
    void step(board::RewardSlot, board::RewardScene& scene) override;
};

std::unique_ptr<board::RewardFeature> makeWindmill(const SceneConfig& record);

}  // namespace pellimore::rewards
