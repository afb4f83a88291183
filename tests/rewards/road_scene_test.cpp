// The road scenes in the puzzle scene, with the real feature table: the police
// car's laps in puzzle 7, the siren press that lights two vehicles, and which
// vehicles each road scene cleans up when it is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "game/puzzles/puzzles.h"
#include "game/rewards/police_drive.h"
#include "game/rewards/two_vehicle_siren.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using engine::audio::AudioEvent;
using pellimore::SceneConfig;
using pellimore::Vehicle;

std::unique_ptr<BoardFixture> roadScene(int puzzle) {
    return std::make_unique<BoardFixture>(boardtest::withGameFeatures(puzzle));
}

// Puzzle 7: `rotaterate` 4 from x 203, one point a frame. The first reward
// frame is the one that follows the last snap; the car stands at 203 until then.
TEST(PoliceCar, InPuzzleSevenReaches600After397FramesAndLapsIn651) {
    auto f = roadScene(7);
    engine::Group& police = *f->scene().vehicle(Vehicle::police).rig;
    EXPECT_FLOAT_EQ(police.x, 203);
    f->solve();
    ASSERT_TRUE(f->scene().rewardactive());
    // Frames of reward run so far, read off the car's place.
    const int done = static_cast<int>(police.x - 203);
    ASSERT_GE(done, 0);
    ASSERT_LT(done, 397);
    f->h().frames(396 - done);
    EXPECT_FLOAT_EQ(police.x, 599);
    f->h().frames(1);
    EXPECT_FLOAT_EQ(police.x, 600) << "frame 397";
    f->h().frames(1);
    EXPECT_FLOAT_EQ(police.x, -50) << "frame 398: put back without moving";
    f->h().frames(650);
    EXPECT_FLOAT_EQ(police.x, 600);
    f->h().frames(1);
    EXPECT_FLOAT_EQ(police.x, -50) << "a lap of 651 frames";
    // Its wheels turn by 4 and its eyes blink in every reward frame, the wrap frames included.
    EXPECT_DOUBLE_EQ(f->vehicles().calls(Vehicle::police).lastRotate, 4);
    EXPECT_EQ(f->vehicles().calls(Vehicle::police).rotate,
              f->vehicles().calls(Vehicle::police).blink);
    EXPECT_GE(f->vehicles().calls(Vehicle::police).rotate, 397 + 651);
    EXPECT_FLOAT_EQ(police.y, 228) << "y never changes";
}

// The siren press: both lights, the fire truck's first, then the sound. The
// first press stops channel 14 and plays there; every later press stops the
// channel the previous play returned.
TEST(SirenPress, LightsBothVehiclesAndStartsOnChannelFourteen) {
    struct Case {
        int puzzle;
        int startChannel;
        std::vector<Vehicle> lights;
    };
    const Case cases[] = {
        {7, 14, {Vehicle::firetruck, Vehicle::police}},
        {1, 20, {Vehicle::firetruck}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        auto f = roadScene(c.puzzle);
        f->solve();
        f->h().frames(20);  // the buttons have faded in
        auto& audio = f->audio();
        std::vector<int> played;
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE(press);
            const size_t lightsBefore = f->vehicles().sirens().size();
            audio.clearLog();
            f->h().tap(443, 30, press);
            const auto& sirens = f->vehicles().sirens();
            EXPECT_EQ(std::vector<Vehicle>(sirens.begin() + long(lightsBefore), sirens.end()),
                      c.lights);
            ASSERT_EQ(audio.log().size(), 2u);
            EXPECT_EQ(audio.log()[0].kind, AudioEvent::Kind::Stop);
            EXPECT_EQ(audio.log()[0].channel, press == 1 ? c.startChannel : played.back());
            EXPECT_EQ(audio.log()[1].kind, AudioEvent::Kind::Play);
            EXPECT_EQ(audio.log()[1].file, "siren.wav");
            played.push_back(audio.log()[1].channel);
        }
        EXPECT_EQ(played.front(), c.startChannel);
    }
}

// Which road features each record switches on: the police car drives itself
// only in puzzle 7 (puzzle 6 has drive control), and the two-vehicle siren
// comes with `twovehiclesiren` in puzzles 7 to 11.
TEST(RoadFeatures, MadeExactlyWhereTheRecordsSwitchThemOn) {
    for (int n = 1; n <= pellimore::puzzleCount; ++n) {
        SCOPED_TRACE(n);
        const SceneConfig& record = *pellimore::sceneconfig(n);
        EXPECT_EQ(pellimore::rewards::makePoliceDrive(record) != nullptr, n == 7);
        EXPECT_EQ(pellimore::rewards::makeTwoVehicleSiren(record) != nullptr, n >= 7 && n <= 11);
    }
    SceneConfig driven = *pellimore::sceneconfig(7);
    driven.drivemode = true;
    EXPECT_EQ(pellimore::rewards::makePoliceDrive(driven), nullptr)
        << "with drive control the police car stays where it was placed";
}

// Leaving calls the clean-up of every vehicle that is on, in the fixed vehicle
// order, finished or not.
TEST(RoadScenes, LeavingCleansUpEveryVehicleInTheFixedOrder) {
    struct Case {
        int puzzle;
        bool finished;
        std::vector<std::string> cleanups;
    };
    const std::vector<std::string> six = {"policecarcleanup", "purplecarcleanup", "tealcarcleanup",
                                          "redvwcleanup"};
    const std::vector<std::string> seven = {"firetruckcleanup", "policecarcleanup",
                                            "purplecarcleanup", "yellowvwcleanup"};
    const Case cases[] = {{6, false, six}, {6, true, six}, {7, false, seven}, {7, true, seven}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.puzzle << " finished " << c.finished);
        auto f = roadScene(c.puzzle);
        if (c.finished) f->solve();
        f->h().frames(2);
        ASSERT_TRUE(f->vehicles().cleanups().empty());
        f->h().tap(443, 295);  // the back button
        ASSERT_TRUE(f->scene().leaving());
        std::vector<std::string> called;
        for (Vehicle v : f->vehicles().cleanups())
            called.push_back(std::string(pellimore::rigName(v)) + "cleanup");
        EXPECT_EQ(called, c.cleanups);
    }
}

}  // namespace

namespace {

// Puzzle 6 at rest: the first reward frame re-rolls the fifth tree and puts it
// at 50; the other four keep their set-up places, sizes and feet.
TEST(RoadsideTrees, InPuzzleSixTheFifthTreeWrapsOnTheFirstRewardFrame) {
    auto f = roadScene(6);
    auto tree = [&f](int slot) { return f->scene().scenery()[size_t(slot)]; };
    for (int slot = 11; slot <= 15; ++slot) {
        ASSERT_TRUE(tree(slot)) << slot;
        EXPECT_FALSE(tree(slot)->isVisible);
        EXPECT_FLOAT_EQ(tree(slot)->anchorY, 1) << "stands on its foot";
        EXPECT_FLOAT_EQ(tree(slot)->anchorX, 0.5f);
    }
    f->solve();
    f->h().frames(3);
    struct Set {
        int slot;
        float x, foot, scale;
    };
    for (const Set s : {Set{11, 157, 229, 0.88f}, Set{12, 237, 218, 1}, Set{13, 341, 229, 1},
                        Set{14, 429, 216, 1}}) {
        SCOPED_TRACE(s.slot);
        EXPECT_TRUE(tree(s.slot)->isVisible);
        EXPECT_FLOAT_EQ(tree(s.slot)->x, s.x);
        EXPECT_FLOAT_EQ(tree(s.slot)->y, s.foot);
        EXPECT_FLOAT_EQ(tree(s.slot)->xScale, s.scale);
    }
    const auto& fifth = *tree(15);
    EXPECT_FLOAT_EQ(fifth.x, 50);
    EXPECT_GE(fifth.xScale, 0.5f);
    EXPECT_LE(fifth.xScale, 1.0f);
    EXPECT_FLOAT_EQ(fifth.xScale, fifth.yScale);
    EXPECT_GE(fifth.y, 215);
    EXPECT_LE(fifth.y, 230);
    // The reveal left them above the lane lines and texture strips, slot by
    // slot, and every vehicle above them.
    const auto& g = f->group();
    for (int slot = 11; slot < 15; ++slot)
        EXPECT_LT(g.indexOf(*tree(slot)), g.indexOf(*tree(slot + 1)));
    for (Vehicle v : {Vehicle::purplecar, Vehicle::police, Vehicle::tealcar, Vehicle::redvw})
        EXPECT_GT(g.indexOf(*f->scene().vehicle(v).rig), g.indexOf(*tree(15)));
    EXPECT_GT(g.indexOf(*tree(11)), g.indexOf(*f->scene().scenery()[4]));
}

// Puzzle 6 with the drive button held: the speed climbs 0.03 a frame and first
// reaches 8 on the 267th held frame, then stays between 7.98 and 8.02; let go,
// it is back at rest after about 400 frames. The trees move by the speed of
// each frame, rightward.
TEST(RoadsideTrees, InPuzzleSixTheyFollowTheSpeedBands) {
    auto f = roadScene(6);
    f->solve();
    f->h().frames(20);
    auto& tree = *f->scene().scenery()[12];
    auto step = [&]() {
        const float before = tree.x;
        f->h().frames(1);
        const double speed = f->scene().drive().speed();
        if (tree.x >= before) {
            EXPECT_NEAR(tree.x - before, speed, 1e-3);
        } else {
            EXPECT_NEAR(tree.x, 50 + speed, 1e-3) << "wrapped";
        }
        return speed;
    };
    f->h().touchDown(1, 443, 30);
    std::vector<double> held;
    for (int k = 1; k <= 300; ++k) held.push_back(step());
    EXPECT_NEAR(held[0], 0.03, 1e-9);
    EXPECT_LT(held[265], 8 - 1e-9) << "frame 266";
    EXPECT_GE(held[266], 8 - 1e-9) << "frame 267";
    for (size_t k = 266; k < held.size(); ++k) {
        EXPECT_GE(held[k], 7.98 - 1e-9) << k + 1;
        EXPECT_LE(held[k], 8.02 + 1e-9) << k + 1;
    }
    f->h().touchUp(1, 443, 30);
    int restAfter = 0;
    for (int k = 1; k <= 450; ++k)
        if (step() == 0 && !restAfter) restAfter = k;
    EXPECT_GE(restAfter, 395);
    EXPECT_LE(restAfter, 405);
    EXPECT_EQ(f->scene().drive().speed(), 0);
}

}  // namespace
