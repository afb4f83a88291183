#include "game/rewards/two_vehicle_siren.h"

namespace pellimore::rewards {

void TwoVehicleSiren::onSirenPress(board::RewardScene& scene) {
    // A police car switched on by a traffic lane counts as shown too.
    if (scene.vehicle(Vehicle::police).rig) scene.vehicleOps().siren(Vehicle::police);
}

std::unique_ptr<board::RewardFeature> makeTwoVehicleSiren(const SceneConfig& record) {
    if (!record.twovehiclesiren) return nullptr;
    return std::make_unique<TwoVehicleSiren>();
}

}  // namespace pellimore::rewards
