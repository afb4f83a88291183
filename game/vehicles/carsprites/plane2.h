// Frame table of the red plane's sprite sheet "carsprites/plane2.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int plane2CanvasWidth = 328;
inline constexpr int plane2CanvasHeight = 162;

// clang-format off
inline constexpr VehicleFrameRow plane2Rows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"plane 2 blink",             2, 185,  16,   9,  35,  66},
    {"plane 2 eye",               2, 165,  17,  18,  34,  61},
    {"plane 2",                   2,   2, 327, 161,   0,   0},
};
// clang-format on

inline constexpr auto plane2Tables =
    buildVehicleSheet(plane2Rows, plane2CanvasWidth, plane2CanvasHeight);
inline constexpr SheetDescription plane2{{plane2Tables.frames, 512, 256}, plane2Tables.names};

}  // namespace pellimore::carsprites
