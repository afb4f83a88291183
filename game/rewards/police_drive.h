// The police car's own drive: in a scene without drive control, a police car
// whose entry has `inmotion` drives right, lap after lap, in the per-vehicle
// step right after its wheel turn and blink.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

class PoliceDrive final : public board::RewardFeature {
  public:
    std::string_view name() const override { return "police car drive"; }
    void afterVehicle(Vehicle v, board::RewardScene& scene) override;
};

std::unique_ptr<board::RewardFeature> makePoliceDrive(const SceneConfig& record);

}  // namespace pellimore::rewards
