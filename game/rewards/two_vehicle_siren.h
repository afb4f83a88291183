// The siren button that lights two vehicles: with `twovehiclesiren`, a press
// starts the police car's siren light too, after the fire truck's and before
// the siren sounds. (The board lights the fire truck and, by the same record
// switch, starts the siren's channel at 14.)
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace pellimore::rewards {

class TwoVehicleSiren final : public board::RewardFeature {
  public:
    std::string_view name() const override { return "two-vehicle siren"; }
    void onSirenPress(board::RewardScene& scene) override;
};

std::unique_ptr<board::RewardFeature> makeTwoVehicleSiren(const SceneConfig& record);

}  // namespace pellimore::rewards
