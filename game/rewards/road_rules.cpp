/*
 * Works out the roadside trees' scrolling and the police car's laps on plain numbers, with
 * randomness supplied by the caller's `draw`.
 */
#include "game/rewards/road_rules.h"

#include <cmath>

namespace pellimore::rewards {

void rerolltree(TreePlace& tree, const Draw& draw) {
    // Dividing by 100.0 keeps the fraction: a draw of 73 gives 0.73, where integer division would
    // give 0.
    tree.scale = draw(kTreeScaleMin, kTreeScaleMax) / 100.0;
    tree.foot = draw(kTreeFootMin, kTreeFootMax);
}

void roadsidetreestep(std::span<TreePlace> trees, double drivespeed, Direction direction,
                      const Draw& draw) {
    for (TreePlace& tree : trees) {
        switch (direction) {
            case Direction::rightward:
                // At speed 6, a tree at 523 is re-rolled, put at 50 and ends at 56.
                if (tree.x > kTreeRightBound) {
                    rerolltree(tree, draw);
                    tree.x = kTreeLeftBound;
                }
                tree.x += drivespeed;
                break;
            case Direction::leftward:
                if (tree.x < kTreeLeftBound) {
                    rerolltree(tree, draw);
                    tree.x = kTreeRightBound;
                }
                tree.x -= drivespeed;
                break;
            case Direction::still:
                break;
        }
    }
}

double policecardrive(double x, double rotaterate) {
    // With rate 8, 599 goes to 601, and the next frame returns to -50.
    if (x < kPoliceLapEnd) return x + std::abs(rotaterate) * 0.25;
    return kPoliceLapStart;
}

}  // namespace pellimore::rewards
