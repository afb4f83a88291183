// The orders in which the puzzle scene treats its vehicles: the rigs are built
// and cleaned up in the vehicle table's order, stepped in the reward frame in
// that order too, and inserted into the scene group with the police car first.
#pragma once

#include <array>

#include "game/puzzles/sceneconfig.h"

namespace pellimore::board {

using VehicleOrder = std::array<Vehicle, vehicleCount>;

inline constexpr VehicleOrder kBuildOrder = vehicleOrder;

inline constexpr VehicleOrder kInsertOrder{
    Vehicle::police, Vehicle::firetruck, Vehicle::purplecar,   Vehicle::tealcar,  Vehicle::tractor,
    Vehicle::redvw,  Vehicle::yellowvw,  Vehicle::yellowplane, Vehicle::redplane, Vehicle::penguin,
};

inline constexpr VehicleOrder kStepOrder = vehicleOrder;

inline constexpr VehicleOrder kCleanupOrder = vehicleOrder;

}  // namespace pellimore::board
