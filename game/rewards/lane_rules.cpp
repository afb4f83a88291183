/*
 * Moves lane lines and traffic as plain arithmetic on an x the caller owns. For traffic, startPass
 * comes first: it sets the flag that movePass needs and clears at the end of a pass.
 */
#include "game/rewards/lane_rules.h"

namespace pellimore::rewards {

double lanelineRightward(double x, double speed) {
    if (x > kLanelineRightEnd) x = kLanelineLeftEnd;
    return x + speed;
}

double lanelineLeftward(double x, double speed) {
    if (x < kLanelineLeftEnd) x = kLanelineRightEnd;
    return x - speed;
}

bool movePass(const LanePass& pass, double reststep, double& x, double speed) {
    x += pass.direction * (reststep + speed);
    // With step 3 and speed 2, 2996 becomes 3001, beyond 3000, and restarts at -200.
    const bool beyond = pass.direction > 0 ? x > pass.endsBeyond : x < pass.endsBeyond;
    if (beyond) x = pass.restartX;
    return beyond;
}

int startPass(TrafficState& lane, const std::function<int()>& draw) {
    if (lane.trafficmoving) return 0;
    lane.trafficcar = draw();
    lane.trafficmoving = true;
    return lane.trafficcar;
}

bool movePass(const LaneRule& rule, TrafficState& lane, double& x, double speed) {
    if (!lane.trafficmoving) return false;
    if (!movePass(rule.pass, rule.reststep, x, speed)) return false;
    // The vehicle number stays, so `crossing` remains valid until the next draw.
    lane.trafficmoving = false;
    return true;
}

}  // namespace pellimore::rewards
