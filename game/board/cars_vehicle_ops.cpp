#include "game/board/cars_vehicle_ops.h"

#include "game/vehicles/cars.h"

namespace pellimore::board {

namespace {

const VehicleOperations& opsOf(engine::Runtime& rt, Vehicle v) {
    const VehicleOperations* ops = cars(rt).operations(rigName(v));
    // Every vehicle of the fixed order has its operations; a gap is a build fault.
    if (!ops) throw std::logic_error("no vehicle operations for " + std::string(rigName(v)));
    return *ops;
}

}  // namespace

void CarsVehicleOps::make(Vehicle v, double scale, const std::shared_ptr<engine::Group>& rig) {
    opsOf(runtime_, v).make(scale, rig, false, false, v == Vehicle::tractor ? "smoke1" : "");
}

void CarsVehicleOps::rotate(Vehicle v, double degrees) {
    if (const auto& f = opsOf(runtime_, v).rotate) f(degrees);
}

void CarsVehicleOps::blink(Vehicle v) {
    if (const auto& f = opsOf(runtime_, v).blink) f();
}

void CarsVehicleOps::siren(Vehicle v) {
    if (const auto& f = opsOf(runtime_, v).siren) f();
}

void CarsVehicleOps::cleanup(Vehicle v) {
    if (const auto& f = opsOf(runtime_, v).cleanup) f();
}

void CarsVehicleOps::changepenguin() {
    cars(runtime_).changepenguin();
}

}  // namespace pellimore::board
