#include "support/vehicle_lineup.h"

namespace harness {

namespace {
const RigPlacement kLineUp[] = {
    {"firetruck", 85, 62, 0.45f}, {"policecar", 232, 58, 0.55f},   {"purplecar", 385, 58, 0.45f},
    {"redvw", 82, 150, 0.45f},    {"yellowvw", 232, 150, 0.45f},   {"tealcar", 385, 152, 0.45f},
    {"tractor", 62, 252, 0.5f},   {"yellowplane", 188, 250, 0.4f}, {"redplane", 322, 250, 0.4f},
    {"penguin", 436, 252, 0.45f},
};
}  // namespace

std::span<const RigPlacement> rigLineUp() {
    return kLineUp;
}

void makeRigLineUp(pellimore::Cars& cars, engine::Group& scene) {
    for (const RigPlacement& p : kLineUp) {
        auto g = engine::Group::create();
        scene.insert(g);
        cars.operations(p.vehicle)->make(p.scale, g, false, false, "smoke1");
        g->x = p.x;
        g->y = p.y;
        g->isVisible = true;
    }
    cars.firetrucksiren();
    cars.policecarsiren();
}

void animateRigs(pellimore::Cars& cars) {
    for (const pellimore::VehicleOperations& ops : cars.operationTable()) {
        if (ops.rotate) ops.rotate(6);
        ops.blink();
    }
}

}  // namespace harness
