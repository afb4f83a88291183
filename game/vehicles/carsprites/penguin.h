// Frame table of the penguin's sprite sheet "carsprites/penguin.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int penguinCanvasWidth = 225;
inline constexpr int penguinCanvasHeight = 225;

// clang-format off
inline constexpr VehicleFrameRow penguinRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"em penguin",              317,   2, 137,  71,  42,  13},
    {"eyes penguin 1",          317,  75,  88,  25,  63,  63},
    {"eyes penguin 2",          212, 240,  66,   8,  79,  68},
    {"penguin without",           2,   2, 133, 180,  44,  27},
    {"scarf penguin",           137,   2, 178,  99,  42,  82},
    {"wings penguin 1",         212, 180, 208,  58,   7,  93},
    {"wings penguin 2",           2, 184, 208,  65,   9,  93},
    {"wings penguin 4",         137, 103, 213,  75,   3,  93},
};
// clang-format on

inline constexpr auto penguinTables =
    buildVehicleSheet(penguinRows, penguinCanvasWidth, penguinCanvasHeight);
inline constexpr SheetDescription penguin{{penguinTables.frames, 512, 256}, penguinTables.names};

}  // namespace pellimore::carsprites
