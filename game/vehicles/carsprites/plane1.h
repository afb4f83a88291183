// Frame table of the yellow plane's sprite sheet "carsprites/plane1.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int plane1CanvasWidth = 328;
inline constexpr int plane1CanvasHeight = 162;

// clang-format off
inline constexpr VehicleFrameRow plane1Rows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"plane 1 blink",             2, 185,  16,   9, 277,  66},
    {"plane 1 eye",               2, 165,  17,  18, 276,  61},
    {"plane 1",                   2,   2, 327, 161,   1,   0},
};
// clang-format on

inline constexpr auto plane1Tables =
    buildVehicleSheet(plane1Rows, plane1CanvasWidth, plane1CanvasHeight);
inline constexpr SheetDescription plane1{{plane1Tables.frames, 512, 256}, plane1Tables.names};

}  // namespace pellimore::carsprites
