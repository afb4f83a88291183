/*
 * Settles the role the penguin really plays and slides it along the road.
 */
#include "game/rewards/penguin_rules.h"

namespace pellimore::rewards {

PenguinRole effectiveRole(const SceneConfig& record) {
    if (!record.penguin.on) return PenguinRole::none;
    if (record.penguinrole == PenguinRole::penguinpassenger && !record.yellowplane.on)
        return PenguinRole::none;
    return record.penguinrole;
}

bool roadsideSlide(double& x, double speed) {
    x += speed;
    // Exactly 1550 already wraps: 1545 at speed 5 comes back at 50.
    if (x < kPenguinWrapAt) return false;
    x = kPenguinWrapTo;
    return true;
}

}  // namespace pellimore::rewards
