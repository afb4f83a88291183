// The moves of the drive scenes without any display: the tree and texture
// strips that scroll past the board window, the tractor that drives and wraps
// with its smoke, and the planes that drift and wrap with what they carry.
// The features apply them to their objects' x once per reward frame.
#pragma once

#include <array>

namespace pellimore {
struct VehicleEntry;
}

namespace pellimore::rewards {

// The board window spans x 95 to 480. A tree strip (384 wide) strictly left of
// -97 has its right edge past 95 and is put at 673, then every strip moves left.
inline constexpr double kTreeStripWrapBelow = -97;
inline constexpr double kTreeStripWrapTo = 673;
double treestripstep(double x, double drivespeed);

// A texture strip is exactly one window wide: at -97.5 its right edge is on
// the window's left edge, at 672.5 its left edge on the right one.
inline constexpr double kTextureStripWidth = 385;
inline constexpr double kTextureStripLeftEdge = -97.5;
inline constexpr double kTextureStripRightEdge = 672.5;

enum class StripDirection { leftward, rightward };

// Slots 3 and 4: the tests (slot 3's, then slot 4's with slot 3 as it was just
// left) come before the move, so the two always stay one strip width apart.
void texturestripstep(std::array<double, 2>& x, double drivespeed, StripDirection direction);

// The tractor and its smoke: the smoke keeps its x distance from the tractor,
// and a tractor at or beyond `wrapat` goes to `wrapto` (no overshoot carried).
struct TractorWrap {
    double wrapat = 0;
    double wrapto = 0;
    double smokedx = 0;  // the smoke's x minus the tractor's
};
struct TractorPlace {
    double x = 0;
    double smokex = 0;
};
void tractordrive(TractorPlace& place, double drivespeed, const TractorWrap& wrap);

// A plane's drift: `driftstep` points a frame (below 0 leftward), then a wrap
// to `wrapto` when the move ends at or past `wrapat` on its side.
struct Drift {
    double driftstep = 0;
    double wrapat = 0;
    double wrapto = 0;
};
Drift driftof(const VehicleEntry& plane);

// Moves `x` one frame; true when this frame's move wrapped it.
bool planedrift(double& x, const Drift& drift);

// Whatever rides `offset` points right of the plane moves by the same step
// right after it, and is put back with it when the plane wraps.
void carrypassenger(double& x, const Drift& drift, bool planewrapped, double offset);

}  // namespace pellimore::rewards
