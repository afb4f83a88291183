// `sceneconfig`: the configuration record that makes one puzzle scene differ
// from another, and the lookup of the twelve records by `puzzlenumber`.
//
// For the board scene: records are constant data read once when a puzzle scene
// is built; nothing writes them. A field a record leaves out is off (false, 0,
// empty). The base fields come first; the feature fields below them are plain
// values that the reward features read once they exist. Vehicle entries are
// members in the fixed vehicle order (the order rigs are built and cleaned up);
// `entry(Vehicle)` reaches them by id.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/vehicles/vehicle.h"

namespace pellimore {

struct Offset {
    double x = 0;
    double y = 0;
};

// One vehicle of a record.
struct VehicleEntry {
    bool on = false;   // the rig is built at set-up and shown by its reveal entry
    double scale = 1;  // 1 = the sheet's size
    double x = 0;      // rig origin (centre of the body), content points
    double y = 0;
    double rotaterate = 0;  // wheel turn, degrees per reward frame, positive clockwise
    bool inmotion = false;  // drives by itself (fire truck leftward, police car rightward)
    bool mirrored = false;  // rig group flipped horizontally after placing
    int wheellink = 0;      // -1, 0 or +1: share of `drivespeed` added to the wheel turn

    // Plane drift (planes) and tractor drive (tractor).
    double driftstep = 0;  // planes: points per frame, below 0 leftward
    double wrapat = 0;     // x at (or beyond) which the plane or tractor wraps
    double wrapto = 0;     // x it wraps to
    Offset smokeoffset{};  // tractor: from the rig to its smoke emitter "smoke1"
};

// Kinds of `revealorder` entries. The vehicle kinds take their Vehicle's value,
// so reordering the vehicle table cannot swap what a reveal entry shows.
enum class Reveal : int {
    firetruck = int(Vehicle::firetruck),
    police = int(Vehicle::police),
    purplecar = int(Vehicle::purplecar),
    tealcar = int(Vehicle::tealcar),
    tractor = int(Vehicle::tractor),
    redvw = int(Vehicle::redvw),
    yellowvw = int(Vehicle::yellowvw),
    yellowplane = int(Vehicle::yellowplane),
    redplane = int(Vehicle::redplane),
    penguin = int(Vehicle::penguin),
    snow = int(vehicleCount),  // start the snow emitter "E5"
    cover,                     // raise the cover picture
    windmill,                  // scenery slots 5, 6
    treestrips,                // slots 1, 2
    texturestrips,             // slots 3, 4
    lanelines,                 // slots 7 to 10
    roadsidetrees,             // slots 11 to 15
};

constexpr bool isVehicle(Reveal r) {
    return int(r) <= int(Vehicle::penguin);
}
constexpr Vehicle revealedVehicle(Reveal r) {
    return Vehicle(int(r));
}
constexpr Reveal reveal(Vehicle v) {
    return Reveal(int(v));
}

// A short fixed-capacity list usable in constant records.
template <typename T, std::size_t Capacity>
class FixedList {
  public:
    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> items) {
        for (const T& item : items) items_[size_++] = item;
    }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }

  private:
    std::array<T, Capacity> items_{};
    std::size_t size_ = 0;
};

using RevealOrder = FixedList<Reveal, 20>;
using VehicleList = FixedList<Vehicle, vehicleCount>;

enum class PenguinRole : int { none, roadsidepenguin, penguinpassenger };

struct SceneConfig {
    // --- base fields -------------------------------------------------------
    int puzzlenumber = 0;  // picture "puzzleN.jpg", thumbnail "puzN.jpg", scene "puzzleN"
    std::string_view coverpicture{};  // reward backdrop, 385 x 320 at (287.5, 160)
    std::string_view hornsound{};     // sound of the upper-left reward slot
    std::string_view sirenimage{};    // upper-right slot image, 63 x 64
    std::string_view hornimage{};     // upper-left slot image, 63 x 64
    std::string_view enginesound{};   // loaded from puzzle 2 on, driving or not; empty in puzzle 1

    VehicleEntry firetruck{};
    VehicleEntry police{};
    VehicleEntry purplecar{};
    VehicleEntry tealcar{};
    VehicleEntry tractor{};
    VehicleEntry redvw{};
    VehicleEntry yellowvw{};
    VehicleEntry yellowplane{};
    VehicleEntry redplane{};
    VehicleEntry penguin{};

    RevealOrder revealorder{};  // what completion starts, raises and shows, in order
    bool sirenhidden = false;   // upper-right slot fades to alpha 0 at completion
    bool hornhidden = false;    // upper-left slot likewise

    // --- reward feature fields (read by the reward features) ----------------
    // Drive control.
    bool drivemode = false;  // the upper-right slot is the drive button
    double maxspeed = 0;
    double speedgain = 0;
    double speeddecay = 0;
    // Scenery strips and windmill.
    bool scenerystrips = false;  // first form: tree and texture strips together, leftward
    bool trees = false;          // second form: tree strips
    bool windmill = false;
    double texturey = 0;  // y of the texture strips; 0 when there are none
    // Lane lines and single-lane traffic.
    bool yellowlines = false;
    double laneliney = 0;
    bool scrollleft = false;
    bool traffic = false;  // master switch of both traffic forms
    // Effects and the penguin.
    bool snow = false;
    bool fire = false;
    PenguinRole penguinrole = PenguinRole::none;
    // Road scenes.
    bool roadsidetrees = false;
    // The siren press also lights the police car; the upper-right slot's sound
    // starts on channel 14 instead of 20.
    bool twovehiclesiren = false;
    // Two traffic lanes (lane 1 from the left, lane 2 from the right), which lanes
    // are on. A record that carries the field runs the two-lane form and ties the
    // scenery's direction to the lane in use (standing still when no lane is on),
    // whatever its lanes hold; the others use `scrollleft`.
    std::optional<std::array<bool, 2>> trafficlanes{};
    std::array<int, 2> lanechoices{};
    // Upper-left slot as a siren: vehicles whose lights it starts, in order.
    VehicleList hornsirens{};

    constexpr const VehicleEntry& entry(Vehicle v) const {
        switch (v) {
            case Vehicle::firetruck:
                return firetruck;
            case Vehicle::police:
                return police;
            case Vehicle::purplecar:
                return purplecar;
            case Vehicle::tealcar:
                return tealcar;
            case Vehicle::tractor:
                return tractor;
            case Vehicle::redvw:
                return redvw;
            case Vehicle::yellowvw:
                return yellowvw;
            case Vehicle::yellowplane:
                return yellowplane;
            case Vehicle::redplane:
                return redplane;
            case Vehicle::penguin:
                return penguin;
        }
        return firetruck;
    }
    // Puzzles 2 and 3 switch tree and texture strips together with `scenerystrips`;
    // the later records switch tree strips with `trees` and get texture strips with `drivemode`.
    constexpr bool firststripform() const { return puzzlenumber <= 3; }
    constexpr bool texturestrips() const { return firststripform() ? scenerystrips : drivemode; }
    constexpr bool treestrips() const { return firststripform() ? scenerystrips : trees; }
    // Lane n (1 or 2) of the two-lane form is on.
    constexpr bool laneon(int n) const {
        return trafficlanes && (*trafficlanes)[static_cast<std::size_t>(n - 1)];
    }
};

inline constexpr int puzzleCount = 12;

// The record whose `puzzlenumber` is n, or nullptr outside 1..12.
const SceneConfig* sceneconfig(int puzzlenumber);

// 7 for "puzzle7"; 0 for any name that is not "puzzle1" .. "puzzle12".
int puzzleNumberOfScene(std::string_view sceneName);

// File names a record implies.
std::string pictureName(int puzzlenumber, std::string_view suffix = "");  // "puzzle7@2x.jpg"
std::string thumbnailName(int puzzlenumber);                              // "puz7.jpg"

}  // namespace pellimore
