// The ten vehicle sprite sheets: their names, image files and frame tables, in
// vehicle-index order (1 fire truck ... 10 penguin).
#pragma once

#include <array>
#include <string_view>

#include "game/vehicles/carsprites/fire.h"
#include "game/vehicles/carsprites/penguin.h"
#include "game/vehicles/carsprites/plane1.h"
#include "game/vehicles/carsprites/plane2.h"
#include "game/vehicles/carsprites/police.h"
#include "game/vehicles/carsprites/purplecar.h"
#include "game/vehicles/carsprites/redvw.h"
#include "game/vehicles/carsprites/sheet_description.h"
#include "game/vehicles/carsprites/tealcar.h"
#include "game/vehicles/carsprites/tractor.h"
#include "game/vehicles/carsprites/yellowvw.h"

namespace pellimore::carsprites {

struct VehicleSheet {
    int index;                   // vehicle index 1..10
    std::string_view name;       // the description's name
    std::string_view imageFile;  // base image; "@2x"/"@4x" go before ".png"
    const SheetDescription* description;
};

// clang-format off
inline constexpr std::array<VehicleSheet, 10> vehicleSheets{{
    { 1, "carsprites/fire",      "carsprites/fire.png",      &fire},
    { 2, "carsprites/police",    "carsprites/police.png",    &police},
    { 3, "carsprites/purplecar", "carsprites/purplecar.png", &purplecar},
    { 4, "carsprites/redvw",     "carsprites/redvw.png",     &redvw},
    { 5, "carsprites/yellowvw",  "carsprites/yellowvw.png",  &yellowvw},
    { 6, "carsprites/tealcar",   "carsprites/tealcar.png",   &tealcar},
    { 7, "carsprites/tractor",   "carsprites/tractor.png",   &tractor},
    { 8, "carsprites/plane1",    "carsprites/plane1.png",    &plane1},
    { 9, "carsprites/plane2",    "carsprites/plane2.png",    &plane2},
    {10, "carsprites/penguin",   "carsprites/penguin.png",   &penguin},
}};
// clang-format on

// The resolution variants every vehicle image is made in, with their pixel ratio.
struct ImageVariant {
    std::string_view suffix;
    int factor;
};
inline constexpr std::array<ImageVariant, 3> imageVariants{{{"", 1}, {"@2x", 2}, {"@4x", 4}}};

// "carsprites/fire.png" + "@2x" -> "carsprites/fire@2x.png" (suffix before the extension).
std::string variantFileName(std::string_view file, std::string_view suffix);

}  // namespace pellimore::carsprites
