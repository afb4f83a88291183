/*
 * Forwards the board's vehicle calls to the run's vehicle unit. The operations are looked up again
 * on each call, so no state is kept here besides the runtime reference.
 */
#include "game/board/cars_vehicle_ops.h"

#include "game/vehicles/cars.h"

namespace pellimore::board {

namespace {

const VehicleOperations& opsOf(engine::Runtime& rt, Vehicle v) {
    return cars(rt).operations(v);
}

}  // namespace

void CarsVehicleOps::make(Vehicle v, double scale, const std::shared_ptr<engine::Group>& rig) {
    // Only the tractor passes an emitter name, the one the scene later uses to reach its smoke.
    opsOf(runtime_, v).make(scale, rig, false, false, v == Vehicle::tractor ? "smoke1" : "");
}

void CarsVehicleOps::rotate(Vehicle v, double degrees) {
    // A vehicle whose operation is unset is skipped, so the scene may ask without knowing which
    // vehicles have wheels.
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
