// The title's carousel rules: where the twelve thumbnails may stand, which finger steps move
// them, and when a release counts as a tap. Pure arithmetic, so the rules read in one place.
#pragma once

#include <optional>

namespace menu::carousel {

inline constexpr int kThumbnails = 12;
inline constexpr double kSpacing = 200;  // from one thumbnail's x to the next
inline constexpr double kY = 161;
// Thumbnail 1 only ever stands strictly between these (or exactly on the start place).
inline constexpr double kRightLimit = 100;
inline constexpr double kLeftLimit = -1815;
inline constexpr double kStartPlace = 100;
// A finger that moved less than this between press and release has tapped.
inline constexpr double kTapSlop = 10;
// The background moves the carousel faster than the finger.
inline constexpr double kBackgroundFactor = 1.25;

// A step d moves the carousel only when thumbnail 1 stays inside the limits; otherwise the whole
// step is dropped (no clamping).
inline bool stepAllowed(double firstX, double d) {
    return firstX + d < kRightLimit && firstX + d > kLeftLimit;
}

// Horizontal distance only: a vertical swipe on a thumbnail still opens it.
inline bool isTap(double pressX, double releaseX) {
    return releaseX - kTapSlop < pressX && pressX < releaseX + kTapSlop;
}

inline double thumbnailX(double firstX, int n) {
    return firstX + kSpacing * (n - 1);
}

// The stored place as the carousel may use it: a value that is missing or not a finite number
// gives the start place, one outside the limits is brought to the nearest place inside them.
double sanePlace(std::optional<double> stored);

}  // namespace menu::carousel
