// Frame table of the yellow VW bus's sprite sheet "carsprites/yellowvw.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int yellowvwCanvasWidth = 278;
inline constexpr int yellowvwCanvasHeight = 155;

// clang-format off
inline constexpr VehicleFrameRow yellowvwRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"vw bus blink",            260, 109,  21,   9,  29,  79},
    {"vw bus eye",              260,  86,  19,  21,  30,  71},
    {"vw bus f wheel",          260,  44,  41,  40,  49, 110},
    {"vw bus r wheel",          260,   2,  42,  40, 204, 110},
    {"vw bus",                    2,   2, 256, 123,  11,  15},
};
// clang-format on

inline constexpr auto yellowvwTables =
    buildVehicleSheet(yellowvwRows, yellowvwCanvasWidth, yellowvwCanvasHeight);
inline constexpr SheetDescription yellowvw{{yellowvwTables.frames, 512, 128}, yellowvwTables.names};

}  // namespace pellimore::carsprites
