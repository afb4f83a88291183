// The upper-left reward button as a second siren: each press lights the
// vehicles of the record's `hornsirens` before the board plays its sound.
#include "game/rewards/horn_sirens.h"

namespace pellimore::rewards {

namespace {

class HornSirens final : public board::RewardFeature {
  public:
    explicit HornSirens(VehicleList vehicles) : vehicles_(vehicles) {}

    std::string_view name() const override { return "horn sirens"; }
    board::FeatureClaims claims() const override { return {.horn = true}; }

    void onHornPress(board::RewardScene& scene) override {
        // Only a vehicle the scene made, and one with siren lights, is lit.
        for (Vehicle v : vehicles_)
            if ((v == Vehicle::police || v == Vehicle::firetruck) && scene.vehicle(v).rig)
                scene.vehicleOps().siren(v);
    }

  private:
    VehicleList vehicles_;
};

}  // namespace

std::unique_ptr<board::RewardFeature> makeHornSirens(const SceneConfig& record) {
    if (record.hornsirens.empty()) return nullptr;
    return std::make_unique<HornSirens>(record.hornsirens);
}

}  // namespace pellimore::rewards
