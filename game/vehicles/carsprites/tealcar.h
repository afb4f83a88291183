// Frame table of the teal car's sprite sheet "carsprites/tealcar.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int tealcarCanvasWidth = 291;
inline constexpr int tealcarCanvasHeight = 102;

// clang-format off
inline constexpr VehicleFrameRow tealcarRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"teal car blink",           83, 107,  21,   9, 246,  48},
    {"teal car eye",             83,  84,  20,  21, 246,  40},
    {"teal car",                  2,   2, 292,  80,   0,   0},
    {"teal f wheel",              2,  84,  39,  38, 204,  64},
    {"teal r wheel",             43,  84,  38,  38,  51,  64},
};
// clang-format on

inline constexpr auto tealcarTables =
    buildVehicleSheet(tealcarRows, tealcarCanvasWidth, tealcarCanvasHeight);
inline constexpr SheetDescription tealcar{{tealcarTables.frames, 512, 128}, tealcarTables.names};

}  // namespace pellimore::carsprites
