// The ten vehicle sprite sheets: their names, image files and frame tables, in
// the vehicle unit's index order (1 fire truck ... 10 penguin).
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
#include "game/vehicles/vehicle.h"

namespace pellimore::carsprites {

struct VehicleSheet {
    Vehicle vehicle;
    std::string_view name;       // the description's name
    std::string_view imageFile;  // base image; "@2x"/"@4x" go before ".png"
    const SheetDescription* description;
};

// clang-format off
inline constexpr std::array<VehicleSheet, 10> vehicleSheets{{
    {Vehicle::firetruck,   "carsprites/fire",      "carsprites/fire.png",      &fire},
    {Vehicle::police,      "carsprites/police",    "carsprites/police.png",    &police},
    {Vehicle::purplecar,   "carsprites/purplecar", "carsprites/purplecar.png", &purplecar},
    {Vehicle::redvw,       "carsprites/redvw",     "carsprites/redvw.png",     &redvw},
    {Vehicle::yellowvw,    "carsprites/yellowvw",  "carsprites/yellowvw.png",  &yellowvw},
    {Vehicle::tealcar,     "carsprites/tealcar",   "carsprites/tealcar.png",   &tealcar},
    {Vehicle::tractor,     "carsprites/tractor",   "carsprites/tractor.png",   &tractor},
    {Vehicle::yellowplane, "carsprites/plane1",    "carsprites/plane1.png",    &plane1},
    {Vehicle::redplane,    "carsprites/plane2",    "carsprites/plane2.png",    &plane2},
    {Vehicle::penguin,     "carsprites/penguin",   "carsprites/penguin.png",   &penguin},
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
