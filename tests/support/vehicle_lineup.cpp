/*
 * One table of places serves both the rigs that are built and the span handed out, so a test that
 * probes a rig's middle uses the very numbers the rig was placed with.
 */
#include "support/vehicle_lineup.h"

namespace harness {

namespace {
const RigPlacement kLineUp[] = {
    {pellimore::Vehicle::firetruck, 85, 62, 0.45f},
    {pellimore::Vehicle::police, 232, 58, 0.55f},
    {pellimore::Vehicle::purplecar, 385, 58, 0.45f},
    {pellimore::Vehicle::redvw, 82, 150, 0.45f},
    {pellimore::Vehicle::yellowvw, 232, 150, 0.45f},
    {pellimore::Vehicle::tealcar, 385, 152, 0.45f},
    {pellimore::Vehicle::tractor, 62, 252, 0.5f},
    {pellimore::Vehicle::yellowplane, 188, 250, 0.4f},
    {pellimore::Vehicle::redplane, 322, 250, 0.4f},
    {pellimore::Vehicle::penguin, 436, 252, 0.45f},
};
}  // namespace

std::span<const RigPlacement> rigLineUp() {
    // The table is static, so the span stays valid for the whole run.
    return kLineUp;
}

void makeRigLineUp(pellimore::Cars& cars, engine::Group& scene) {
    for (const RigPlacement& p : kLineUp) {
        auto g = engine::Group::create();
        scene.insert(g);
        cars.operations(p.vehicle).make(p.scale, g, false, false, "smoke1");
        g->x = p.x;
        g->y = p.y;
        g->isVisible = true;
    }
    // Started after the loop, when both rigs exist.
    cars.firetrucksiren();
    cars.policecarsiren();
}

void animateRigs(pellimore::Cars& cars) {
    for (const pellimore::VehicleOperations& ops : cars.operationTable()) {
        // An entry may have no rotate and is then only blinked; blink is called on every entry.
        if (ops.rotate) ops.rotate(6);
        ops.blink();
    }
}

}  // namespace harness
