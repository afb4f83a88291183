// The road's and the penguin's rules without a display: lane lines, one lane of
// traffic, the roadside penguin and the passenger.
#include <gtest/gtest.h>

#include <array>

#include "game/puzzles/puzzles.h"
#include "game/puzzles/sceneconfig.h"
#include "game/rewards/lane_rules.h"
#include "game/rewards/motion_rules.h"
#include "game/rewards/penguin_rules.h"

namespace {

using namespace pellimore;
using namespace pellimore::rewards;

TEST(LaneLines, StandStillAtRestWhicheverWayTheyRun) {
    const std::array<double, 4> places = {129, 238, 347, 455};
    for (double start : places) {
        double right = start, left = start;
        for (int frame = 0; frame < 5000; ++frame) {
            right = lanelineRightward(right, 0);
            left = lanelineLeftward(left, 0);
        }
        EXPECT_EQ(right, start);
        EXPECT_EQ(left, start);
    }
}

TEST(LaneLines, WrapStrictlyAndLandAtTheEndPlusThisFramesSpeed) {
    struct Case {
        bool rightward;
        double x, speed, after;
    };
    const Case cases[] = {
        {true, 503, 2, 505},       // exactly at the end: no wrap this frame
        {true, 503.5, 2, 77},      // just past: 75 + speed
        {true, 520, 8, 83},        // however far past, it lands at 75 + speed
        {true, 504, 0, 75},        // past the end at rest: it still lands
        {true, 100, 7.5, 107.5},   // an ordinary move
        {false, 75, 2, 73},        // exactly at the end moving left: no wrap
        {false, 74.5, 2, 501},     // just past: 503 - speed
        {false, 40, 8, 495},       // far past
        {false, 300, 7.5, 292.5},  // an ordinary move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.rightward ? "right " : "left ") << c.x << " at " << c.speed);
        EXPECT_EQ(c.rightward ? lanelineRightward(c.x, c.speed) : lanelineLeftward(c.x, c.speed),
                  c.after);
    }
}

TEST(LaneLines, GapsChangeAfterAWrap) {
    // Two lines 109 apart at 8 points a frame: the leading one wraps to 75 + 8
    // although it had gone 2 points past 503, so the gap round the road shrinks
    // from 109 to 107.
    double a = 497, b = 388;
    for (int frame = 0; frame < 2; ++frame) {
        a = lanelineRightward(a, 8);
        b = lanelineRightward(b, 8);
    }
    EXPECT_EQ(a, 83);   // 497 -> 505 -> (wraps) 83
    EXPECT_EQ(b, 404);  // 388 -> 396 -> 404
    EXPECT_EQ(a + (503 - 75) - b, 107);
}

// Runs one pass from `start` at rest and counts its frames.
struct Pass {
    int frames = 0;
    double endX = 0;
    int draws = 0;
};
Pass runPass(const LaneSide& side, double start, int pick) {
    TrafficState lane;
    Pass pass;
    double x = start;
    for (int frame = 1; frame <= 5000; ++frame) {
        startPass(lane, [&] {
            ++pass.draws;
            return pick;
        });
        if (movePass(side.rule, lane, x, 0)) {
            pass.frames = frame;
            pass.endX = x;
            return pass;
        }
    }
    return pass;
}

TEST(SingleLane, PassDurationsAtRestFromEachSide) {
    // From the left a first pass from the parking x -100 takes 1034 frames (a
    // little over 34 s), a later one from -200 takes 1067 (a little under 36 s);
    // from the right every pass from 700 takes 1001 (a little over 33 s).
    struct Case {
        const LaneSide* side;
        double start;
        int frames;
        double endX;
    };
    const Case cases[] = {
        {&kTrafficFromLeft, -100, 1034, -200},
        {&kTrafficFromLeft, -200, 1067, -200},
        {&kTrafficFromRight, 700, 1001, 700},
    };
    for (const Case& c : cases) {
        for (int pick = 1; pick <= 3; ++pick) {
            SCOPED_TRACE(testing::Message() << "from " << c.start << " vehicle " << pick);
            const Pass pass = runPass(*c.side, c.start, pick);
            EXPECT_EQ(pass.frames, c.frames);
            EXPECT_EQ(pass.endX, c.endX);
            EXPECT_EQ(pass.draws, 1);  // no draw while the pass runs
        }
    }
}

TEST(SingleLane, SidesCarryTheirVehiclesParkingAndWheelTurn) {
    struct Case {
        bool scrollleft;
        std::array<Vehicle, 3> vehicles;
        std::array<Offset, 3> parking;
        double rotaterate;
    };
    const Case cases[] = {
        {false,
         {Vehicle::police, Vehicle::redvw, Vehicle::tealcar},
         {{{-100, 245}, {-100, 230}, {-100, 250}}},
         3},
        {true,
         {Vehicle::firetruck, Vehicle::yellowvw, Vehicle::purplecar},
         {{{700, 180}, {700, 180}, {700, 200}}},
         -2},
    };
    for (const Case& c : cases) {
        const LaneSide& side = singleLaneSide(c.scrollleft);
        EXPECT_EQ(side.rule.vehicles, c.vehicles);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(side.parking[k].x, c.parking[k].x);
            EXPECT_EQ(side.parking[k].y, c.parking[k].y);
        }
        EXPECT_EQ(side.rotaterate, c.rotaterate);
    }
}

TEST(SingleLane, MovesByRestStepPlusTheSpeedItIsGiven) {
    struct Case {
        const LaneSide* side;
        double speed, start, after;
    };
    const Case cases[] = {
        {&kTrafficFromLeft, 0, -200, -197}, {&kTrafficFromLeft, 8, -200, -189},
        {&kTrafficFromRight, 0, 700, 699},  {&kTrafficFromRight, 8, 700, 691},
        {&kTrafficFromLeft, 0.5, 10, 13.5},
    };
    for (const Case& c : cases) {
        TrafficState lane;
        startPass(lane, [] { return 2; });
        double x = c.start;
        EXPECT_FALSE(movePass(c.side->rule, lane, x, c.speed));
        EXPECT_EQ(x, c.after);
    }
}

TEST(SingleLane, EndTestIsStrictAndTheNextDrawComesAFrameLater) {
    struct Case {
        const LaneSide* side;
        double start;
        double at;  // after the first move: exactly on the end point
    };
    const Case cases[] = {{&kTrafficFromLeft, 2997, 3000}, {&kTrafficFromRight, -299, -300}};
    for (const Case& c : cases) {
        TrafficState lane;
        int draws = 0;
        auto draw = [&] {
            ++draws;
            return 3;
        };
        double x = c.start;
        startPass(lane, draw);
        EXPECT_FALSE(movePass(c.side->rule, lane, x, 0));
        EXPECT_EQ(x, c.at);
        EXPECT_EQ(startPass(lane, draw), 0);  // still under way
        EXPECT_TRUE(movePass(c.side->rule, lane, x, 0));
        EXPECT_EQ(x, c.side->rule.pass.restartX);
        EXPECT_FALSE(lane.trafficmoving);
        EXPECT_EQ(draws, 1);
        // The next frame draws again (the same vehicle may come), and moves at once.
        EXPECT_EQ(startPass(lane, draw), 3);
        EXPECT_EQ(draws, 2);
        EXPECT_EQ(crossing(c.side->rule, lane), c.side->rule.vehicles[2]);
    }
}

TEST(RoadsidePenguin, WrapsAtExactly1550AndNotJustShortOfIt) {
    struct Case {
        double x, speed, after;
        bool wraps;
    };
    const Case cases[] = {
        {1542, 8, 50, true},         // lands on 1550: back at 50 in the same frame
        {1549.75, 0.25, 50, true},   // likewise at a low speed
        {1541.5, 8, 1549.5, false},  // stops just short: stays
        {1549.5, 0, 1549.5, false},  // at rest nothing moves
        {1560, 0, 50, true},         // already beyond (never by the rules, but safe)
        {-173, 8, -165, false},      // far left of the screen, coming in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.speed);
        double x = c.x;
        EXPECT_EQ(roadsideSlide(x, c.speed), c.wraps);
        EXPECT_EQ(x, c.after);
    }
}

TEST(PenguinPassenger, PlaneAndPassengerWrapInTheSameFrameInPuzzle12) {
    // The plane from 271 at +1 a frame reaches 700 on the 429th frame and goes
    // to -150; the penguin, 27 right of it at 298, goes to -123 in that frame.
    const SceneConfig& record = *sceneconfig(12);
    const double seat = passengerSeat(record);
    EXPECT_EQ(seat, 27);
    const Drift drift = driftof(record.yellowplane);
    double plane = record.yellowplane.x, penguin = record.penguin.x;
    for (int frame = 1; frame <= 429 + 850; ++frame) {
        const bool wrapped = planedrift(plane, drift);
        carrypassenger(penguin, drift, wrapped, seat);
        EXPECT_EQ(wrapped, frame == 429 || frame == 429 + 850) << frame;
        if (wrapped) {
            EXPECT_EQ(plane, -150) << frame;
            EXPECT_EQ(penguin, -123) << frame;
        }
        ASSERT_EQ(penguin - plane, 27) << "frame " << frame;
    }
}

TEST(PenguinRole, WorkedOutFromTheSwitches) {
    struct Case {
        bool penguin, yellowplane;
        PenguinRole given, acts;
    };
    const Case cases[] = {
        {false, false, PenguinRole::roadsidepenguin, PenguinRole::none},
        {false, true, PenguinRole::penguinpassenger, PenguinRole::none},
        {true, false, PenguinRole::penguinpassenger, PenguinRole::none},
        {true, true, PenguinRole::penguinpassenger, PenguinRole::penguinpassenger},
        {true, false, PenguinRole::roadsidepenguin, PenguinRole::roadsidepenguin},
        {true, true, PenguinRole::none, PenguinRole::none},
    };
    for (const Case& c : cases) {
        SceneConfig record;
        record.penguin.on = c.penguin;
        record.yellowplane.on = c.yellowplane;
        record.penguinrole = c.given;
        EXPECT_EQ(effectiveRole(record), c.acts)
            << "penguin " << c.penguin << " plane " << c.yellowplane << " role " << int(c.given);
    }
}

}  // namespace
