// The penguin's rules without a display: which role a record really gives it,
// the roadside penguin's slide and wrap, and the passenger's seat on its plane.
#pragma once

#include "game/puzzles/sceneconfig.h"

namespace pellimore::rewards {

inline constexpr double kPenguinWrapAt = 1550;  // far beyond the right edge
inline constexpr double kPenguinWrapTo = 50;

// The role as it acts: none while the penguin is off, and a passenger only
// when the yellow plane is there to carry it.
PenguinRole effectiveRole(const SceneConfig& record);

// One frame by the road: x grows by `speed`; at 1550 or more the penguin comes
// back at 50. Returns true when it wrapped (it then gets a new outfit).
bool roadsideSlide(double& x, double speed);

// How far right of the plane the passenger sits (the ride itself is the plane
// drift's `carrypassenger`): the two places the record gives.
inline double passengerSeat(const SceneConfig& record) {
    return record.penguin.x - record.yellowplane.x;
}

}  // namespace pellimore::rewards
