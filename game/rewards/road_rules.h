// The road scenes' rules without a display: the roadside trees' wrap, re-roll
// and move, and the police car's drive to the right. The features apply them
// to their objects once per reward frame.
#pragma once

#include <functional>
#include <span>

#include "game/puzzles/scenery_rules.h"

namespace pellimore::rewards {

// ---- roadside trees -----------------------------------------------------------

// Where a tree's centre line wraps: strictly right of 522 running right, it
// comes back at 50; strictly left of 50 running left, at 522.
inline constexpr double kTreeRightBound = 522;
inline constexpr double kTreeLeftBound = 50;
// A re-rolled tree's scale in hundredths and its foot, both ends included.
inline constexpr int kTreeScaleMin = 50, kTreeScaleMax = 100;
inline constexpr int kTreeFootMin = 215, kTreeFootMax = 230;

// What the tree step changes of a tree: its centre line, its foot and its scale
// (the same on both axes; the foot stays where it is when the scale changes).
struct TreePlace {
    double x = 0;
    double foot = 0;
    double scale = 1;
};

// A whole number from lo to hi inclusive.
using Draw = std::function<int(int lo, int hi)>;

// A fresh scale, then a fresh foot: two draws, in that order. x is left alone.
void rerolltree(TreePlace& tree, const Draw& draw);

// One frame of the trees in slot order, each finished before the next: the
// wrap test on where the last frame left it, then the move by `drivespeed`,
// also in the frame of a wrap (the overshoot is dropped). Standing scenery
// neither wraps nor moves.
void roadsidetreestep(std::span<TreePlace> trees, double drivespeed, Direction direction,
                      const Draw& draw);

// ---- the police car's own drive ------------------------------------------------

// Rightward, whatever the sign of `rotaterate`: below 600 it moves |rotaterate|
// x 0.25 points; at 600 or beyond it is put at -50 without moving that frame.
inline constexpr double kPoliceLapEnd = 600;
inline constexpr double kPoliceLapStart = -50;
double policecardrive(double x, double rotaterate);

}  // namespace pellimore::rewards
