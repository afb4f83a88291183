// Frame table of the tractor's sprite sheet "carsprites/tractor.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int tractorCanvasWidth = 225;
inline constexpr int tractorCanvasHeight = 225;

// clang-format off
inline constexpr VehicleFrameRow tractorRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"tractor F wheel",         104, 146,  62,  63, 152, 136},
    {"tractor R wheel",           2, 146, 100, 100,  10,  99},
    {"tractor blink",           198,   2,  21,   9, 177, 118},
    {"tractor eye",             221,   2,  20,  21, 177, 110},
    {"tractor",                   2,   2, 194, 142,  14,  35},
};
// clang-format on

inline constexpr auto tractorTables =
    buildVehicleSheet(tractorRows, tractorCanvasWidth, tractorCanvasHeight);
inline constexpr SheetDescription tractor{{tractorTables.frames, 256, 256}, tractorTables.names};

}  // namespace pellimore::carsprites
