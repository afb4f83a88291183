// Two lanes of passing traffic without a display: which vehicles each lane
// switches on and lights at set-up, and one reward frame of both lanes (draws,
// the shared passing siren, moves and wraps).
#pragma once

#include <array>

#include "game/puzzles/sceneconfig.h"

namespace pellimore::rewards {

inline constexpr int laneCount = 2;
inline constexpr int vehiclesPerLane = 3;

// `lanevehicles`: the same in every record. Vehicle 1 of each lane is its siren vehicle.
inline constexpr std::array<std::array<Vehicle, vehiclesPerLane>, laneCount> lanevehicles{{
    {Vehicle::police, Vehicle::redvw, Vehicle::tealcar},        // lane 1, from the left
    {Vehicle::firetruck, Vehicle::yellowvw, Vehicle::tealcar},  // lane 2, from the right
}};

// How a lane moves its crossing vehicle.
struct LanePass {
    int direction;      // +1 rightward, -1 leftward
    double endsBeyond;  // the pass ends on the move that takes x strictly past this
    double restartX;    // where the vehicle then jumps
};
inline constexpr std::array<LanePass, laneCount> lanePasses{{
    {+1, 1000, -200},
    {-1, -300, 700},
}};
inline constexpr double laneBaseSpeed = 3;  // points per frame before `drivespeed`

// The lane switches of a record, read once at set-up. `on` already folds in the
// traffic master switch; `lanechoices` is kept within 1..3 so that a draw always
// names a vehicle of the lane's list.
struct LaneSwitches {
    std::array<bool, laneCount> on{};
    std::array<int, laneCount> lanechoices{};
    bool any() const { return on[0] || on[1]; }
};
LaneSwitches laneSwitches(const SceneConfig& record);

// Set-up, first half: the vehicles the lanes that are on switch on, in lane order
// (lane 2 leaves the teal car to its own entry).
VehicleList laneSwitchedOn(const LaneSwitches& lanes);
// Set-up, second half: the siren vehicles whose lights start, lane 1 first.
VehicleList laneSirenLights(const LaneSwitches& lanes);

// `lanecar` (1..3 per lane) and `lanebusy`: both lanes start crossing at once,
// lane 1 with its vehicle 2 and lane 2 with its vehicle 3.
struct LaneState {
    std::array<int, laneCount> lanecar{2, 3};
    std::array<bool, laneCount> lanebusy{true, true};
};

// What one frame of the lanes reads and changes outside their own state.
class LaneWorld {
  public:
    virtual ~LaneWorld() = default;
    // A whole number from lo to hi, both included.
    virtual int random(int lo, int hi) = 0;
    // Whether the scene made a rig for the vehicle, and that rig's x.
    virtual bool exists(Vehicle v) = 0;
    virtual double x(Vehicle v) = 0;
    virtual void setX(Vehicle v, double x) = 0;
    // The passing siren, shared by both lanes: stop what its channel holds, and
    // play "siren.wav" once, keeping the channel the play returns.
    virtual void stopTrafficSiren() = 0;
    virtual void playTrafficSiren() = 0;
};

// One reward frame of both lanes, lane 1 first, at the speed the previous frame left.
void stepTwoLanes(const LaneSwitches& lanes, LaneState& state, LaneWorld& world, double drivespeed);

}  // namespace pellimore::rewards
