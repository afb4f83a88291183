/*
 * Turns a record into lane switches, names the vehicles and lights they call for, and runs both
 * lanes frame by frame through a `LaneWorld`. A busy lane moves its vehicle until the pass ends; a
 * free one draws the next vehicle first.
 */
#include "game/rewards/two_lane_rules.h"

#include <algorithm>

#include "game/rewards/lane_rules.h"

namespace pellimore::rewards {

LaneSwitches laneSwitches(const SceneConfig& record) {
    LaneSwitches lanes;
    for (int lane = 0; lane < laneCount; ++lane) {
        lanes.on[lane] = record.traffic && record.laneon(lane + 1);
        // A record's 0 becomes 1 and a 5 becomes 3, so `lanecar - 1` stays a valid index into the
        // lane's list.
        lanes.lanechoices[lane] = std::clamp(record.lanechoices[lane], 1, vehiclesPerLane);
    }
    return lanes;
}

VehicleList laneSwitchedOn(const LaneSwitches& lanes) {
    if (lanes.on[0] && lanes.on[1])
        return {Vehicle::police, Vehicle::redvw, Vehicle::tealcar, Vehicle::firetruck,
                Vehicle::yellowvw};
    if (lanes.on[0]) return {Vehicle::police, Vehicle::redvw, Vehicle::tealcar};
    if (lanes.on[1]) return {Vehicle::firetruck, Vehicle::yellowvw};
    return {};
}

VehicleList laneSirenLights(const LaneSwitches& lanes) {
    if (lanes.on[0] && lanes.on[1]) return {lanevehicles[0][0], lanevehicles[1][0]};
    if (lanes.on[0]) return {lanevehicles[0][0]};
    if (lanes.on[1]) return {lanevehicles[1][0]};
    return {};
}

void stepTwoLanes(const LaneSwitches& lanes, LaneState& state, LaneWorld& world,
                  double drivespeed) {
    for (int lane = 0; lane < laneCount; ++lane) {
        if (!lanes.on[lane]) continue;
        if (!state.lanebusy[lane]) {
            // The new vehicle makes its first move in this same frame.
            state.lanecar[lane] = world.random(1, lanes.lanechoices[lane]);
            // Every draw cuts the passing siren, whichever lane started it.
            world.stopTrafficSiren();
            // Vehicle 1 is the lane's siren vehicle; other draws leave the channel silent.
            if (state.lanecar[lane] == 1) world.playTrafficSiren();
            state.lanebusy[lane] = true;
        }
        const Vehicle v = lanevehicles[lane][state.lanecar[lane] - 1];
        if (!world.exists(v)) {
            // No rig to send across: the lane draws again in the next frame
            // instead of waiting for a pass that can never end.
            state.lanebusy[lane] = false;
            continue;
        }
        double x = world.x(v);
        // `movePass` changes x itself, so x is stored after the call, on the last move of a pass
        // too.
        const bool ended = movePass(lanePasses[lane], laneBaseSpeed, x, drivespeed);
        world.setX(v, x);
        if (ended) state.lanebusy[lane] = false;
    }
}

}  // namespace pellimore::rewards
