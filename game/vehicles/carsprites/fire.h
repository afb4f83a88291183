// Frame table of the fire truck's sprite sheet "carsprites/fire.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int fireCanvasWidth = 338;
inline constexpr int fireCanvasHeight = 188;

// clang-format off
inline constexpr VehicleFrameRow fireRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"fire truck blink",         36, 244,  21,   9,  37,  62},
    {"fire truck eye",           56, 139,  20,  20,  37,  55},
    {"fire truck f tire",         2, 139,  52,  51,  46, 129},
    {"fire truck orange siren",  19, 244,  15,  10,  83,  29},
    {"fire truck r tire",         2, 192,  53,  50, 252, 130},
    {"fire truck yellow siren",   2, 244,  15,  10,  56,  29},
    {"fire truck",                2,   2, 334, 135,   1,  29},
};
// clang-format on

inline constexpr auto fireTables = buildVehicleSheet(fireRows, fireCanvasWidth, fireCanvasHeight);
inline constexpr SheetDescription fire{{fireTables.frames, 512, 256}, fireTables.names};

}  // namespace pellimore::carsprites
