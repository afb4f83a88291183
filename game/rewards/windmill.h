// The windmill, scenery slots 5 and 6: the mill and its spinner, built by the
// record's `windmill`, revealed by the windmill entry (spinner above the mill),
// the spinner turning one degree every reward frame whatever the drive does.
#pragma once

#include <memory>

#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

class Windmill final : public SceneryFeature {
  public:
    Windmill() : SceneryFeature("windmill", Reveal::windmill, board::RewardSlot::Spinner) {}
    void step(board::RewardSlot, board::RewardScene& scene) override;
};

std::unique_ptr<board::RewardFeature> makeWindmill(const SceneConfig& record);

}  // namespace pellimore::rewards
