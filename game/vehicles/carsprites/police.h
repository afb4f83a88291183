// Frame table of the police car's sprite sheet "carsprites/police.png" (base image).
#pragma once

#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore::carsprites {

inline constexpr int policeCanvasWidth = 203;
inline constexpr int policeCanvasHeight = 113;

// clang-format off
inline constexpr VehicleFrameRow policeRows[] = {
    // name                      x    y    w    h   sourceX sourceY
    {"police eye blink",         64, 116,  21,  10, 173,  71},
    {"police eye",               64,  95,  19,  19, 174,  66},
    {"police f tire",            33,  95,  29,  29, 153,  83},
    {"police r tire",             2,  95,  29,  30,  26,  82},
    {"police siren blue",        87, 107,  17,  10,  81,   1},
    {"police siren red",         85,  95,  17,  10,  81,   1},
    {"police",                    2,   2, 189,  91,  10,  10},
};
// clang-format on

inline constexpr auto policeTables =
    buildVehicleSheet(policeRows, policeCanvasWidth, policeCanvasHeight);
inline constexpr SheetDescription police{{policeTables.frames, 256, 128}, policeTables.names};

}  // namespace pellimore::carsprites
