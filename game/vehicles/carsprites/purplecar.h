// Frame table of the purple car's sprite sheet "carsprites/purplecar.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int purplecarCanvasWidth = 291;
inline constexpr int purplecarCanvasHeight = 102;

// clang-format off
inline constexpr VehicleFrameRow purplecarRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"purple car blink",         84, 107,  21,  10,  27,  47},
    {"purple car eye",           84,  84,  20,  21,  28,  39},
    {"purple car",                2,   2, 292,  80,   0,   0},
    {"purple f wheel",           43,  84,  39,  38,  48,  64},
    {"purple r wheel",            2,  84,  39,  38, 202,  64},
};
// clang-format on

inline constexpr auto purplecarTables =
    buildVehicleSheet(purplecarRows, purplecarCanvasWidth, purplecarCanvasHeight);
inline constexpr SheetDescription purplecar{{purplecarTables.frames, 512, 128},
                                            purplecarTables.names};

}  // namespace pellimore::carsprites
