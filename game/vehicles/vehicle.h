// The ten vehicles: one identity (`Vehicle`) and the one table every name and
// number of a vehicle comes from. Plain data, shared by the game and the asset tool.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace pellimore {

// The ten vehicles in their fixed order (the order rigs are built and cleaned up).
enum class Vehicle : int {
    firetruck,
    police,
    purplecar,
    tealcar,
    tractor,
    redvw,
    yellowvw,
    yellowplane,
    redplane,
    penguin,
};

inline constexpr std::size_t vehicleCount = 10;

struct VehicleFacts {
    Vehicle vehicle;
    std::string_view name;     // the record's entry and switch name ("police")
    std::string_view rigName;  // the vehicle operations' stem (`makepolicecar`)
    int index;                 // the vehicle unit's index: slot range and sheet order, 1..10
};

// One row per vehicle, in the fixed order: row k is Vehicle(k).
// clang-format off
inline constexpr std::array<VehicleFacts, vehicleCount> vehicleTable{{
    {Vehicle::firetruck,   "firetruck",   "firetruck",    1},
    {Vehicle::police,      "police",      "policecar",    2},
    {Vehicle::purplecar,   "purplecar",   "purplecar",    3},
    {Vehicle::tealcar,     "tealcar",     "tealcar",      6},
    {Vehicle::tractor,     "tractor",     "tractor",      7},
    {Vehicle::redvw,       "redvw",       "redvw",        4},
    {Vehicle::yellowvw,    "yellowvw",    "yellowvw",     5},
    {Vehicle::yellowplane, "yellowplane", "yellowplane",  8},
    {Vehicle::redplane,    "redplane",    "redplane",     9},
    {Vehicle::penguin,     "penguin",     "penguin",     10},
}};
// clang-format on

constexpr const VehicleFacts& facts(Vehicle v) {
    return vehicleTable[std::size_t(v)];
}
constexpr std::string_view vehicleName(Vehicle v) {
    return facts(v).name;
}
constexpr std::string_view rigName(Vehicle v) {
    return facts(v).rigName;
}
constexpr int vehicleIndex(Vehicle v) {
    return facts(v).index;
}
// The vehicle of unit index 1..10; none outside that range.
constexpr std::optional<Vehicle> vehicleAtIndex(int index) {
    for (const VehicleFacts& f : vehicleTable)
        if (f.index == index) return f.vehicle;
    return std::nullopt;
}

inline constexpr std::array<Vehicle, vehicleCount> vehicleOrder = [] {
    std::array<Vehicle, vehicleCount> order{};
    for (std::size_t k = 0; k < vehicleCount; ++k) order[k] = vehicleTable[k].vehicle;
    return order;
}();

// Planes and the penguin have no wheels: no `rotaterate`, `inmotion` or `wheellink`.
constexpr bool hasWheels(Vehicle v) {
    return int(v) <= int(Vehicle::yellowvw);
}

constexpr bool vehicleTableIsConsistent() {
    std::array<bool, vehicleCount + 1> indexSeen{};
    for (std::size_t k = 0; k < vehicleCount; ++k) {
        const VehicleFacts& f = vehicleTable[k];
        if (std::size_t(f.vehicle) != k || f.index < 1 || f.index > int(vehicleCount) ||
            indexSeen[std::size_t(f.index)])
            return false;
        indexSeen[std::size_t(f.index)] = true;
    }
    return true;
}
static_assert(vehicleTableIsConsistent(), "one row per vehicle in order, each unit index once");

}  // namespace pellimore
