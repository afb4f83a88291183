// The drive scenes' rules without a display: the speed model, the strips'
// scroll and wrap, the tractor's wrap with its smoke, the planes' drift.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "game/rewards/motion_rules.h"
#include "game/rewards/speed_model.h"

namespace {

using namespace pellimore::rewards;

// Checks the drive scenes' motion rules on plain numbers, one frame per call. The speed and tree
// strip functions return the new value, which the caller must feed back in; the texture strip,
// tractor and plane functions change their argument in place. Most tests walk a table of cases and
// trace the row that failed, while the longer ones loop over many frames to find the first wrap or
// to show that a bound or a spacing holds. The tractor's long run joins two rules, as each frame's
// new speed drives that same frame's move.
constexpr double kTiny = 1e-9;

// The speed models of the forest drive and of the farm.
constexpr SpeedModel kForest{8, 0.05, -0.02};
// The three numbers are maxspeed, speedgain and speeddecay. The decay is negative and also counts
// while the drive is held, so the farm gains 0.03 - 0.01 = 0.02 a frame and the forest 0.03.
constexpr SpeedModel kFarm{0.6, 0.03, -0.01};

// The speed after each of `frames` reward frames held from rest.
std::vector<double> heldFromRest(const SpeedModel& model, int frames) {
    std::vector<double> speeds;
    double s = 0;
    // Stores each speed as it is assigned, so index f holds the speed after frame f + 1.
    for (int f = 0; f < frames; ++f) speeds.push_back(s = nextdrivespeed(s, true, model));
    return speeds;
}

TEST(SpeedModel, HeldFromRestClimbsByGainPlusDecayAFrame) {
    struct Case {
        const char* puzzle;
        SpeedModel model;
        std::vector<double> firstFrames;  // after frames 1, 2, ...
        int reachFrame;                   // the frame that first reaches maxspeed
    };
    // The reach frame is maxspeed divided by the net gain, rounded up: 8 / 0.03 = 266.7 gives 267,
    // and 0.6 / 0.02 gives 30.
    const Case cases[] = {
        {"forest", kForest, {0.03, 0.06, 0.09}, 267},
        {"farm", kFarm, {0.02, 0.04, 0.06, 0.08}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        const std::vector<double> s = heldFromRest(c.model, c.reachFrame);
        for (size_t f = 0; f < c.firstFrames.size(); ++f)
            EXPECT_NEAR(s[f], c.firstFrames[f], kTiny) << "after frame " << f + 1;
        const double reached = s[size_t(c.reachFrame - 1)];
        const double before = s[size_t(c.reachFrame - 2)];
        // The tolerance is needed because thirty rounded additions of 0.02 may end a hair under
        // 0.6.
        EXPECT_GE(reached, c.model.maxspeed - kTiny) << "on frame " << c.reachFrame;
        // One frame earlier the forest is at 266 x 0.03 = 7.98 and the farm at 0.58. Both lie more
        // than 0.01 under maxspeed, so rounding can't blur which frame is the first.
        EXPECT_LT(before, c.model.maxspeed - 0.01) << "a frame early";
    }
    // 0.03 a frame for 267 frames is 8.01, the first value past 8.
    EXPECT_NEAR(heldFromRest(kForest, 267).back(), 8.01, kTiny);
    EXPECT_NEAR(heldFromRest(kFarm, 30).back(), 0.6, kTiny);
}

TEST(SpeedModel, HeldForLongItStaysInTheBandAtMaxspeed) {
    // Never above maxspeed + gain + decay, never lower than one decay under it:
    // the forest drive keeps between 7.98 and 8.02.
    struct Case {
        const char* puzzle;
        SpeedModel model;
        double low, high;
    };
    // The forest's 8.02 is tighter than maxspeed + gain + decay, which is 8.03: its speeds move in
    // hundredths, so the last one under 8 is 7.99, and 0.03 more makes 8.02.
    const Case cases[] = {{"forest", kForest, 7.98, 8.02}, {"farm", kFarm, 0.59, 0.62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        const std::vector<double> s = heldFromRest(c.model, 20000);
        // Skips the climb from rest, whose low speeds would otherwise count as the band's lowest
        // value.
        int reached = 0;
        while (s[size_t(reached)] < c.model.maxspeed - kTiny) ++reached;
        // Seeding from the last frame is sound because that speed belongs to the settled part
        // measured below.
        double low = s.back(), high = s.back();
        for (size_t f = size_t(reached); f < s.size(); ++f) {
            low = std::min(low, s[f]);
            high = std::max(high, s[f]);
        }
        EXPECT_GE(low, c.low - kTiny);
        EXPECT_LE(high, c.high + kTiny);
        EXPECT_LE(high, c.model.maxspeed + c.model.speedgain + c.model.speeddecay + kTiny);
    }
}

TEST(SpeedModel, ReleasedItRollsOutToExactlyZeroAndNeverBelow) {
    struct Case {
        const char* puzzle;
        SpeedModel model;
        double from;
        int aboutFrames;  // the roll-out's length, give or take a frame
    };
    // The lengths are the start speed over one decay: 8 / 0.02 = 400 and 0.6 / 0.01 = 60.
    const Case cases[] = {{"forest", kForest, 8, 400}, {"farm", kFarm, 0.6, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        double s = c.from;
        int frames = 0;
        // The frame cap ends the loop even if the speed never gets to 0; the check for exactly 0
        // then fails instead of the test hanging.
        while (s > 0 && frames < 10000) {
            const double next = nextdrivespeed(s, false, c.model);
            // The plain subtraction is expected only while at least one whole decay is left. With
            // less, the result is cut off at 0 and would not match it.
            if (s >= -c.model.speeddecay) {
                EXPECT_NEAR(next, s + c.model.speeddecay, kTiny) << "frame " << frames + 1;
            }
            EXPECT_GE(next, 0.0);
            s = next;
            ++frames;
        }
        EXPECT_EQ(s, 0.0) << "a remainder below one decay becomes 0";
        // Repeated rounding can leave a tiny remainder that costs one more frame, hence the
        // tolerance of one.
        EXPECT_NEAR(frames, c.aboutFrames, 1);
        // At rest it stays at rest.
        EXPECT_EQ(nextdrivespeed(0, false, c.model), 0.0);
    }
}

TEST(TreeStrip, JumpsOnlyStrictlyLeftOfItsWrapPointThenMovesLeft) {
    struct Case {
        double x, speed, after;
    };
    // The jump is decided on the old x and the move follows in the same call: -105 is put at 673,
    // then moves by 8 to 665.
    const Case cases[] = {
        {288, 0, 288},       // at rest a strip stands
        {-97, 0, -97},       // exactly at -97: no jump, the test is strict
        {-97, 8, -105},      // ... and it moves on past it
        {-105, 8, 665},      // the next frame finds it below and puts it at 673
        {-97.0001, 0, 673},  // any amount below jumps, even at speed 0
        {673, 3.5, 669.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " speed " << c.speed);
        EXPECT_DOUBLE_EQ(treestripstep(c.x, c.speed), c.after);
    }
}

TEST(TextureStrips, TheTestComesBeforeTheMoveAndIncludesTheEdge) {
    struct Case {
        const char* what;
        StripDirection direction;
        std::array<double, 2> before;
        double speed;
        std::array<double, 2> after;
    };
    using enum StripDirection;
    // A strip that jumps is placed 385 from the other one, then both move. Leftward from {287.5,
    // -97.5} at speed 2, slot 4 goes to 287.5 + 385 = 672.5 and ends at 670.5, while slot 3 ends
    // at 285.5.
    const Case cases[] = {
        {"leftward, slot 3 exactly at -97.5 jumps", leftward, {-97.5, 287.5}, 0, {672.5, 287.5}},
        {"leftward, slot 4 exactly at -97.5 jumps", leftward, {287.5, -97.5}, 2, {285.5, 670.5}},
        {"leftward, just inside stays", leftward, {-97.4, 287.6}, 1, {-98.4, 286.6}},
        {"leftward at rest stands", leftward, {287.5, 672.5}, 0, {287.5, 672.5}},
        {"rightward, slot 4 starts at 672.5 and jumps at speed 0",
         rightward,
         {287.5, 672.5},
         0,
         {287.5, -97.5}},
        {"rightward, the first frame jumps before it moves",
         rightward,
         {287.5, 672.5},
         5,
         {292.5, -92.5}},
        {"rightward, slot 3 at 672.5 goes left of slot 4",
         rightward,
         {672.5, 287.5},
         1,
         {-96.5, 288.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, since the step writes both places back into the array.
        std::array<double, 2> x = c.before;
        texturestripstep(x, c.speed, c.direction);
        EXPECT_DOUBLE_EQ(x[0], c.after[0]);
        EXPECT_DOUBLE_EQ(x[1], c.after[1]);
    }
}

TEST(TextureStrips, AtEightAFrameSlotThreeWrapsOnTheFiftiethFrame) {
    std::array<double, 2> x{287.5, 672.5};
    // 48 moves of 8 make 384, which leaves slot 3 at -96.5, one point inside the edge.
    for (int frame = 1; frame <= 48; ++frame) texturestripstep(x, 8, StripDirection::leftward);
    EXPECT_GT(x[0], -97.5) << "still inside after 48 frames";
    texturestripstep(x, 8, StripDirection::leftward);
    // 287.5 - 49 x 8: first beyond the edge after the 49th frame's move.
    EXPECT_DOUBLE_EQ(x[0], -104.5);
    EXPECT_DOUBLE_EQ(x[1], 280.5);
    texturestripstep(x, 8, StripDirection::leftward);
    // The 50th frame first puts it 385 right of slot 4, then moves both.
    EXPECT_DOUBLE_EQ(x[0], 280.5 + 385 - 8);
    EXPECT_DOUBLE_EQ(x[1], 272.5);
}

TEST(Strips, TextureStripsKeepTheirSpacingAtChangingSpeedsTreeStripsDoNot) {
    // The fixed seed repeats the same run of speeds each time, so a failing frame can be found
    // again.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> speed(0, 8);
    for (StripDirection d : {StripDirection::leftward, StripDirection::rightward}) {
        std::array<double, 2> x{287.5, 672.5};
        for (int frame = 0; frame < 3000; ++frame) {
            texturestripstep(x, speed(gen), d);
            // The absolute value is needed because the strips swap sides at each wrap. The
            // tolerance is wider than kTiny to leave room for the rounding of 3000 moves.
            ASSERT_NEAR(std::abs(x[1] - x[0]), 385, 1e-6) << "frame " << frame + 1;
        }
    }
    // The tree strips also start 385 apart, but a jump goes to a fixed place. With one at -105 and
    // the other at 280, the first lands on 673 and the gap becomes 393.
    double a = 288, b = 673;
    bool spacingChanged = false;
    for (int frame = 0; frame < 3000; ++frame) {
        const double s = speed(gen);
        a = treestripstep(a, s);
        b = treestripstep(b, s);
        const double gap = b > a ? b - a : a - b;
        if (std::abs(gap - 385) > 1e-6) spacingChanged = true;
    }
    EXPECT_TRUE(spacingChanged) << "each wrap puts a tree strip at 673, wherever the other is";
}

TEST(Tractor, DrivesWrapsAndKeepsItsSmokeBeside) {
    // In order: the x that wraps, the x it is put at, and how far right of the tractor the smoke
    // stands.
    const TractorWrap farm{600, -50, 33};
    struct Case {
        const char* what;
        double x, speed;
        double after, smoke;
    };
    const Case cases[] = {
        {"at rest it stands, smoke 33 right of it", 213, 0, 213, 246},
        {"a move short of 600", 599.25, 0.5, 599.75, 632.75},
        {"a move ending exactly on 600 wraps", 599.5, 0.5, -50, -17},
        {"beyond 600: no overshoot carried", 599.75, 0.6, -50, -17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The smoke starts at 0, far from its place, so the expected value can only come from the
        // step working it out from the tractor's x.
        TractorPlace p{c.x, 0};
        tractordrive(p, c.speed, farm);
        EXPECT_DOUBLE_EQ(p.x, c.after);
        EXPECT_DOUBLE_EQ(p.smokex, c.smoke);
    }
}

TEST(Tractor, HeldFromTheFirstRewardFrameItFirstWrapsNearFrame660) {
    TractorPlace p{213, 246};
    double s = 0;
    int wrapFrame = 0;
    for (int frame = 1; frame <= 2000 && !wrapFrame; ++frame) {
        s = nextdrivespeed(s, true, kFarm);
        tractordrive(p, s, {600, -50, 33});
        // An exact comparison works because a wrap assigns -50 itself, and a tractor driving right
        // from 213 can't pass through that value otherwise.
        if (p.x == -50) wrapFrame = frame;
    }
    // The way is 600 - 213 = 387 points. The 30 frames of climbing cover 9.3, and the other 377.7
    // at about 0.6 a frame take some 630 more.
    EXPECT_NEAR(wrapFrame, 660, 5);
    EXPECT_DOUBLE_EQ(p.smokex, -17);
}

TEST(PlaneDrift, EverySignAndFormWrapsOnTheFrameItsMoveReachesWrapat) {
    struct Case {
        const char* what;
        Drift drift;
        double x, after;
        bool wraps;
    };
    // Each drift lists the move per frame, wrapat and wrapto. The sign of the move picks the side
    // that is tested: at -150 a rightward plane is already left of its wrapat of 700, yet simply
    // moves on to -149.
    const Case cases[] = {
        {"quarter leftward, ends exactly on 0", {-0.25, 0, 550}, 0.25, 550, true},
        {"quarter leftward, short of 0", {-0.25, 0, 550}, 0.5, 0.25, false},
        {"half leftward past a negative wrapat", {-0.5, -60, 520}, -59.75, 520, true},
        {"whole leftward off the board", {-1, -150, 700}, -148, -149, false},
        {"whole rightward, ends exactly on 700", {1, 700, -150}, 699, -150, true},
        {"whole rightward, short", {1, 700, -150}, 698, 699, false},
        {"half rightward past wrapat", {0.5, 620.25, -100}, 620, -100, true},
        {"quarter rightward, negative wrapto", {0.25, 500, -40.5}, 499.75, -40.5, true},
        {"rightward with wrapat left of its start does not wrap leftward",
         {1, 700, -150},
         -150,
         -149,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double x = c.x;
        // The return value tells whether this call wrapped, and x is changed through the
        // reference.
        EXPECT_EQ(planedrift(x, c.drift), c.wraps);
        EXPECT_DOUBLE_EQ(x, c.after);
    }
}

TEST(PlaneDrift, TheRedPlaneIsAt550AgainOnTheFrameItReaches0) {
    // From 550 a quarter point a frame: 0 after 2200 frames, put at 550 that frame.
    const Drift red{-0.25, 0, 550};
    double x = 550;
    int wrapFrame = 0;
    for (int frame = 1; frame <= 3000 && !wrapFrame; ++frame) {
        // Keeps the place before the move, since after the wrap x no longer shows that it came
        // from 0.25.
        const double before = x;
        if (planedrift(x, red)) {
            wrapFrame = frame;
            EXPECT_DOUBLE_EQ(before, 0.25);
        }
    }
    EXPECT_EQ(wrapFrame, 2200);
    EXPECT_DOUBLE_EQ(x, 550);
}

TEST(PlaneDrift, APassengerKeepsItsDistanceThroughTheWrap) {
    // A rider 27 points right of a plane drifting +1 and wrapping at 700 to -150.
    const Drift yellow{1, 700, -150};
    double plane = 698, rider = 725;
    const double expectedRider[] = {726, -123, -122};
    for (double want : expectedRider) {
        const bool wrapped = planedrift(plane, yellow);
        // The rider must be carried after its plane and in the same frame, because it needs that
        // frame's wrap result. On the second frame the plane reaches 700 and is put at -150, so
        // the rider goes to -150 + 27 = -123.
        carrypassenger(rider, yellow, wrapped, 27);
        EXPECT_DOUBLE_EQ(rider, want);
        EXPECT_DOUBLE_EQ(rider - plane, 27);
    }
}

}  // namespace
