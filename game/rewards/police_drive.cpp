/*
 * Drives the police car right from its rig's current x, once per call made for that vehicle.
 */
#include "game/rewards/police_drive.h"

#include "engine/display/group.h"
#include "game/rewards/road_rules.h"

namespace pellimore::rewards {

void PoliceDrive::afterVehicle(Vehicle v, board::RewardScene& scene) {
    if (v != Vehicle::police) return;
    board::VehicleState& police = scene.vehicle(Vehicle::police);
    // `inmotion` is read again from the scene's entry, so clearing it there stops the car.
    if (!police.rig || !police.entry.inmotion) return;
    // A `rotaterate` of -8 still moves it 2 points right.
    police.rig->x = static_cast<float>(policecardrive(police.rig->x, police.entry.rotaterate));
}

std::unique_ptr<board::RewardFeature> makePoliceDrive(const SceneConfig& record) {
    // With drive control the car stays where it was placed.
    if (record.drivemode || !record.police.inmotion) return nullptr;
    return std::make_unique<PoliceDrive>();
}

}  // namespace pellimore::rewards
