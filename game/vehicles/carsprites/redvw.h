// Frame table of the red VW bus's sprite sheet "carsprites/redvw.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int redvwCanvasWidth = 276;
inline constexpr int redvwCanvasHeight = 155;

// clang-format off
inline constexpr VehicleFrameRow redvwRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"red vw bus blink",        260, 110,  21,   9, 228,  41},
    {"red vw bus eye",          260,  87,  20,  21, 228,  34},
    {"red vw bus f wheel",      260,  45,  41,  40, 186, 108},
    {"red vw bus r wheel",      260,   2,  43,  41,  29, 108},
    {"red vw bus",                2,   2, 256, 123,  10,  14},
};
// clang-format on

inline constexpr auto redvwTables =
    buildVehicleSheet(redvwRows, redvwCanvasWidth, redvwCanvasHeight);
inline constexpr SheetDescription redvw{{redvwTables.frames, 512, 128}, redvwTables.names};

}  // namespace pellimore::carsprites
