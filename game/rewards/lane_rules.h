// The rules of the road without a display: the lane lines' wrap-and-move, and
// one lane of passing traffic (its draw, the crossing vehicle's move and the
// end of a pass). A feature reads the rig positions, runs these, writes back.
#pragma once

#include <array>
#include <functional>

#include "game/puzzles/sceneconfig.h"
#include "game/rewards/two_lane_rules.h"

namespace pellimore::rewards {

// ---- lane lines -----------------------------------------------------------

// Where a lane line wraps and lands, whichever way it runs.
inline constexpr double kLanelineLeftEnd = 75;
inline constexpr double kLanelineRightEnd = 503;

// One frame of a line running right: past 503 (strictly) it lands at 75, then
// it moves by `speed`. The landing point ignores how far past it had gone.
double lanelineRightward(double x, double speed);
// Running left: below 75 (strictly) it lands at 503, then moves back by `speed`.
double lanelineLeftward(double x, double speed);

// ---- one traffic lane -------------------------------------------------------

// One pass of a lane: the crossing vehicle moves `reststep` + the speed the lane
// is given, in the pass's direction; the move that takes it strictly beyond the
// end point puts it at the restart point. Returns true in that frame. The two
// lanes' passes (`lanePasses`) and the single lane's sides share this rule.
bool movePass(const LanePass& pass, double reststep, double& x, double speed);

// The single lane's shape: its three vehicles (the first sounds the siren when
// drawn), its move at rest and its pass.
struct LaneRule {
    std::array<Vehicle, 3> vehicles;
    double reststep;  // points per frame before the driving speed is added
    LanePass pass;
};

// The single lane's state for one visit.
struct TrafficState {
    bool trafficmoving = false;  // a pass is under way
    int trafficcar = 0;          // 1..3: the crossing vehicle of `LaneRule::vehicles`
};

// Starts a pass when none is under way: `draw` (called only then) gives the
// vehicle, 1..3. Returns the vehicle drawn, or 0 when a pass was under way.
int startPass(TrafficState& lane, const std::function<int()>& draw);

// Moves the crossing vehicle's x by one frame while a pass is under way;
// true in the frame the pass ends (the lane is then free).
bool movePass(const LaneRule& rule, TrafficState& lane, double& x, double speed);

// The vehicle now crossing (valid once a pass has started).
inline Vehicle crossing(const LaneRule& rule, const TrafficState& lane) {
    return rule.vehicles[std::size_t(lane.trafficcar - 1)];
}

}  // namespace pellimore::rewards

namespace pellimore::rewards {

// ---- the single lane's two sides ----------------------------------------------

// One side of the single-lane traffic: its lane, where its vehicles wait before
// their first pass, and the wheel turn they are given (replacing the record's).
struct LaneSide {
    LaneRule rule;
    std::array<Offset, 3> parking;
    double rotaterate;
};

inline constexpr LaneSide kTrafficFromLeft{
    {{Vehicle::police, Vehicle::redvw, Vehicle::tealcar}, 3, {+1, 3000, -200}},
    {{{-100, 245}, {-100, 230}, {-100, 250}}},
    3,
};
inline constexpr LaneSide kTrafficFromRight{
    {{Vehicle::firetruck, Vehicle::yellowvw, Vehicle::purplecar}, 1, {-1, -300, 700}},
    {{{700, 180}, {700, 180}, {700, 200}}},
    -2,
};

// The side a single-lane record runs: from the right when `scrollleft` is on.
inline const LaneSide& singleLaneSide(bool scrollleft) {
    return scrollleft ? kTrafficFromRight : kTrafficFromLeft;
}

}  // namespace pellimore::rewards
