// All ten vehicle rigs side by side on a 480 x 320 stage, shared by the
// picture test and the vehicle benchmark so both draw the same scene.
#pragma once

#include <span>
#include <string_view>

#include "engine/display/group.h"
#include "game/vehicles/cars.h"

namespace harness {

struct RigPlacement {
    pellimore::Vehicle vehicle;
    float x, y, scale;
};

std::span<const RigPlacement> rigLineUp();

// Makes every rig of the line-up in a group of its own inside `scene`, shown,
// with both sirens flashing.
void makeRigLineUp(pellimore::Cars& cars, engine::Group& scene);

// One animation step of every rig: wheels turn, eyes blink.
void animateRigs(pellimore::Cars& cars);

}  // namespace harness
