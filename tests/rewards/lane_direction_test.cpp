// The way each kind of moving scenery runs in a record that carries the two
// lanes: lane 1 rightward, else lane 2 leftward, else still, for the
// lane-bound kinds only; the traffic switch and `scrollleft` play no part.
#include <gtest/gtest.h>

#include "game/puzzles/scenery_rules.h"

namespace {

using pellimore::Direction;
using pellimore::SceneConfig;
using pellimore::sceneryDirection;
using pellimore::SceneryKind;

constexpr auto L = Direction::leftward, R = Direction::rightward, S = Direction::still;

SceneConfig twoLane(bool lane1, bool lane2, bool traffic, bool scrollleft) {
    SceneConfig r{.puzzlenumber = 10, .drivemode = true, .scrollleft = scrollleft};
    r.traffic = traffic;
    r.trafficlanes = std::array{lane1, lane2};
    r.yellowlines = true;
    r.roadsidetrees = true;
    return r;
}

TEST(LaneDirection, EachKindForLaneOneLaneTwoAndNone) {
    struct Case {
        const char* lanes;
        bool lane1, lane2;
        Direction texture, lines, trees;
    };
    const Case cases[] = {
        {"lane 1", true, false, R, R, R},
        {"lane 2", false, true, L, L, L},
        {"none", false, false, S, S, S},
        // Lane 1 is tested first (for the strips our choice; no record has this).
        {"both", true, true, R, R, R},
    };
    for (const Case& c : cases) {
        for (bool traffic : {true, false}) {
            for (bool scrollleft : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.lanes << ", traffic " << traffic
                                                << ", scrollleft " << scrollleft);
                const SceneConfig r = twoLane(c.lane1, c.lane2, traffic, scrollleft);
                EXPECT_EQ(sceneryDirection(r, SceneryKind::texturestrips), c.texture);
                EXPECT_EQ(sceneryDirection(r, SceneryKind::lanelines), c.lines);
                EXPECT_EQ(sceneryDirection(r, SceneryKind::roadsidetrees), c.trees);
                // Not bound to a lane: the tree strips run left, the penguin and
                // the tractor right, whatever the lanes.
                EXPECT_EQ(sceneryDirection(r, SceneryKind::treestrips), L);
                EXPECT_EQ(sceneryDirection(r, SceneryKind::roadsidepenguin), R);
                EXPECT_EQ(sceneryDirection(r, SceneryKind::tractor), R);
            }
        }
    }
}

}  // namespace
