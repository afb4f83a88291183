// The road scenes in the puzzle scene, with the real feature table: the police
// car's laps in puzzle 7, the siren press that lights two vehicles, and which
// vehicles each road scene cleans up when it is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "game/board/reward_feature.h"
#include "game/puzzles/puzzles.h"
#include "game/rewards/police_drive.h"
#include "game/rewards/two_vehicle_siren.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using engine::audio::AudioEvent;
using pellimore::SceneConfig;
using pellimore::Vehicle;

std::unique_ptr<BoardFixture> roadScene(int puzzle) {
    BoardOptions o;
    o.puzzle = puzzle;
    o.features = pellimore::board::makeRewardFeatures(*pellimore::sceneconfig(puzzle));
    return std::make_unique<BoardFixture>(std::move(o));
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
