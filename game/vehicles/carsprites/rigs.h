// Rig layouts: the parts of each vehicle's rig in slot order (sprites with their
// sequences, wheel images with size and offset), the slot ranges and front sides.
// The rigs build from this table and the asset generator draws wheels and
// composes pictures from it, so every number has one home.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/vehicles/carsprites/carsprites.h"

namespace pellimore::carsprites {

enum class PartKind { sprite, wheel };
enum class Front { left, right, none };

// A named frame sequence; timeMs is one pass, loopCount 0 plays endlessly.
struct SequenceDef {
    std::string_view name;
    std::array<int, 4> frames{};
    int frameCount = 0;
    int timeMs = 0;
    int loopCount = 1;
};

// A wheel image: file, size in points at scale 1, offset of its centre from the
// body's position before scaling, its share of a turn and the sheet frame it
// stands in for.
struct WheelDef {
    std::string_view file;
    int width = 0;
    int height = 0;
    int dx = 0;
    int dy = 0;
    double turnRatio = 1.0;
    int sheetFrame = 0;
};

struct RigPart {
    std::string_view role;
    PartKind kind = PartKind::sprite;
    SequenceDef sequence{};
    WheelDef wheel{};
};

constexpr RigPart spritePart(std::string_view role, std::string_view sequence,
                             std::array<int, 4> frames, int frameCount, int timeMs = 0,
                             int loopCount = 1) {
    return {role, PartKind::sprite, {sequence, frames, frameCount, timeMs, loopCount}, {}};
}

constexpr RigPart wheelPart(std::string_view role, std::string_view file, int width, int height,
                            int dx, int dy, int sheetFrame, double turnRatio = 1.0) {
    return {role, PartKind::wheel, {}, {file, width, height, dx, dy, turnRatio, sheetFrame}};
}

// clang-format off
inline constexpr RigPart fireParts[] = {
    spritePart("body",  "body",  {7},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
    spritePart("siren", "siren", {4, 6},       2, 1000, 0),
    wheelPart("left wheel",  "carsprites/fwheel1.png", 54, 53, -98, 59, 3),
    wheelPart("right wheel", "carsprites/fwheel2.png", 53, 53, 108, 61, 5),
};
inline constexpr RigPart policeParts[] = {
    spritePart("body",  "body",  {7},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
    spritePart("siren", "siren", {5, 6},       2, 1000, 0),
    wheelPart("left wheel",  "carsprites/policetire.png", 29, 30, -61, 41, 4),
    wheelPart("right wheel", "carsprites/policetire.png", 29, 30,  66, 41, 3),
};
inline constexpr RigPart purplecarParts[] = {
    spritePart("body",  "body",  {3},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
    wheelPart("left wheel",  "carsprites/purplewheel.png", 40, 40, -79, 30, 4),
    wheelPart("right wheel", "carsprites/purplewheel.png", 40, 40,  75, 31, 5),
};
inline constexpr RigPart redvwParts[] = {
    spritePart("body",  "body",  {5},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
    wheelPart("left wheel",  "carsprites/redvwwheel.png", 40, 40, -86, 50, 4),
    wheelPart("right wheel", "carsprites/redvwwheel.png", 40, 40,  68, 50, 3),
};
inline constexpr RigPart yellowvwParts[] = {
    spritePart("body",  "body",  {5},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
    wheelPart("left wheel",  "carsprites/redvwwheel.png", 40, 40, -70, 50, 3),
    wheelPart("right wheel", "carsprites/redvwwheel.png", 40, 40,  90, 52, 4),
};
inline constexpr RigPart tealcarParts[] = {
    spritePart("body",  "body",  {3},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
    wheelPart("left wheel",  "carsprites/tealwheel.png", 40, 40, -77, 30, 5),
    wheelPart("right wheel", "carsprites/tealwheel.png", 40, 40,  78, 29, 4),
};
// The back wheel is 102 points across against the front's 64, so it turns 0.63
// as far for the same ground covered.
inline constexpr RigPart tractorParts[] = {
    spritePart("body",  "body",  {5},          1),
    spritePart("eyes",  "eyes",  {4, 3, 4},    3, 600, 1),
    wheelPart("front wheel", "carsprites/fronttractorwheel.png",  64,  64,  70, 54, 1),
    wheelPart("back wheel",  "carsprites/backtractorwheel.png",  102, 102, -53, 36, 2, 0.63),
};
inline constexpr RigPart plane1Parts[] = {
    spritePart("body",  "body",  {3},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
};
inline constexpr RigPart plane2Parts[] = {
    spritePart("body",  "body",  {3},          1),
    spritePart("eyes",  "eyes",  {2, 1, 2},    3, 600, 1),
};
inline constexpr RigPart penguinParts[] = {
    spritePart("body",     "body",    {4},          1),
    spritePart("eyes",     "eyes",    {2, 3, 2},    3, 800, 1),
    spritePart("wing",     "arm",     {6, 7, 6, 8}, 4, 1050, 2),
    spritePart("scarf",    "scarf",   {5},          1),
    spritePart("earmuffs", "earmuff", {1},          1),
};
// clang-format on

struct RigLayout {
    Vehicle vehicle;
    const VehicleSheet* sheet;
    int firstSlot;  // slots firstSlot .. firstSlot + parts.size() - 1
    Front front;
    std::span<const RigPart> parts;
};

// clang-format off
inline constexpr std::array<RigLayout, 10> rigLayouts{{
    {Vehicle::firetruck,   &vehicleSheets[0],  1, Front::left,  fireParts},
    {Vehicle::police,      &vehicleSheets[1],  6, Front::right, policeParts},
    {Vehicle::purplecar,   &vehicleSheets[2], 11, Front::left,  purplecarParts},
    {Vehicle::redvw,       &vehicleSheets[3], 15, Front::right, redvwParts},
    {Vehicle::yellowvw,    &vehicleSheets[4], 19, Front::left,  yellowvwParts},
    {Vehicle::tealcar,     &vehicleSheets[5], 23, Front::right, tealcarParts},
    {Vehicle::tractor,     &vehicleSheets[6], 27, Front::right, tractorParts},
    {Vehicle::yellowplane, &vehicleSheets[7], 31, Front::right, plane1Parts},
    {Vehicle::redplane,    &vehicleSheets[8], 33, Front::left,  plane2Parts},
    {Vehicle::penguin,     &vehicleSheets[9], 35, Front::none,  penguinParts},
}};
// clang-format on

inline constexpr int slotCount = 39;

// The smoke puff of the tractor's exhaust, in points at scale 1.
inline constexpr std::string_view puffImage = "carsprites/puff.png";
inline constexpr int puffWidth = 112;
inline constexpr int puffHeight = 105;

// The layouts stand in unit index order, so the slot ranges follow it.
constexpr const RigLayout& rigLayout(Vehicle v) {
    return rigLayouts[static_cast<std::size_t>(vehicleIndex(v) - 1)];
}

}  // namespace pellimore::carsprites
