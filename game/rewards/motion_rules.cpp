/*
 * Computes one frame of movement for strips, tractor and planes, changing only the values passed
 * in. Strips test for a wrap before moving, while the tractor and planes move first and then test.
 */
#include "game/rewards/motion_rules.h"

#include "game/puzzles/sceneconfig.h"

namespace pellimore::rewards {

double treestripstep(double x, double drivespeed) {
    // At speed 5, x -98 is put at 673 and ends the frame at 668.
    if (x < kTreeStripWrapBelow) x = kTreeStripWrapTo;
    return x - drivespeed;
}

void texturestripstep(std::array<double, 2>& x, double drivespeed, StripDirection direction) {
    if (direction == StripDirection::leftward) {
        // Placed from the other strip, not a fixed point, so no gap opens: with strips at -100 and
        // 285, slot 3 goes to 670.
        if (x[0] <= kTextureStripLeftEdge) x[0] = x[1] + kTextureStripWidth;
        if (x[1] <= kTextureStripLeftEdge) x[1] = x[0] + kTextureStripWidth;
        x[0] -= drivespeed;
        x[1] -= drivespeed;
    } else {
        if (x[0] >= kTextureStripRightEdge) x[0] = x[1] - kTextureStripWidth;
        if (x[1] >= kTextureStripRightEdge) x[1] = x[0] - kTextureStripWidth;
        x[0] += drivespeed;
        x[1] += drivespeed;
    }
}

void tractordrive(TractorPlace& place, double drivespeed, const TractorWrap& wrap) {
    place.x += drivespeed;
    place.smokex = place.x + wrap.smokedx;
    if (place.x >= wrap.wrapat) {
        place.x = wrap.wrapto;
        place.smokex = place.x + wrap.smokedx;
    }
}

Drift driftof(const VehicleEntry& plane) {
    return {plane.driftstep, plane.wrapat, plane.wrapto};
}

bool planedrift(double& x, const Drift& drift) {
    x += drift.driftstep;
    // A zero step never wraps, wherever the plane stands.
    const bool wraps =
        (drift.driftstep < 0 && x <= drift.wrapat) || (drift.driftstep > 0 && x >= drift.wrapat);
    if (wraps) x = drift.wrapto;
    return wraps;
}

void carrypassenger(double& x, const Drift& drift, bool planewrapped, double offset) {
    x += drift.driftstep;
    // The passenger's own x is never tested; it follows the plane's wrap from the same frame.
    if (planewrapped) x = drift.wrapto + offset;
}

}  // namespace pellimore::rewards
