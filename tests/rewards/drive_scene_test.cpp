// The forest and farm drive scenes on the board: the drive button with its
// engine loop, the speed it gives, and what moves with it (the strips, the
// tractor and its smoke, the wheels), beside what never does (the planes'
// drift, the spinner).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "game/board/reward_feature.h"
#include "game/rewards/drive_control.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using engine::audio::AudioEvent;
using pellimore::Vehicle;

// Plays the forest (puzzle 2) and the farm (puzzle 3) through simulated touches and frames, then
// reads back what the board shows and sounds. DriveScene brings a scene to its solved state with
// an empty sound log, so a test sees just what its own touches cause. A press on the drive button
// starts the engine loop and raises the speed, and that speed moves the strips or the tractor and
// turns the wheels. The tests follow this path from the button and its sounds to the speed and the
// motion, and end with the horn slot and the drawing order.
constexpr float kDriveX = 443, kDriveY = 30;  // the upper-right reward slot
// For speeds and wheel turns. Positions are floats on the board, so the sums over many frames are
// compared to within 1e-3 instead.
constexpr double kTiny = 1e-6;

// A puzzle scene with the game's own features, solved, its buttons faded in.
class DriveScene {
  public:
    // The options must be complete before the fixture is made, because they are moved into it. The
    // log is cleared last, so that sounds from solving and from the fade-in stay out of the
    // comparisons.
    explicit DriveScene(int puzzle) {
        BoardOptions o;
        o.puzzle = puzzle;
        o.features = pellimore::board::makeRewardFeatures(*pellimore::sceneconfig(puzzle));
        f_ = std::make_unique<BoardFixture>(std::move(o));
        f_->solve();
        f_->h().frames(20);
        f_->audio().clearLog();
    }
    BoardFixture& f() { return *f_; }
    harness::Harness& h() { return f_->h(); }
    pellimore::board::PuzzleScene& scene() { return f_->scene(); }
    double speed() { return scene().drive().speed(); }
    // The name must belong to an object of the scene, as the result of the search is used without
    // a check.
    float x(const char* name) { return h().find(name)->x; }

    // What played or stopped since the log was cleared, in a short form:
    // "play bulldozer.wav 20 loop", "stop 20", "stop all".
    std::vector<std::string> sounds() {
        // The events keep their order, so a test can compare the whole list and catch a missing,
        // extra or misplaced sound.
        std::vector<std::string> out;
        for (const AudioEvent& e : f_->audio().log()) {
            switch (e.kind) {
                case AudioEvent::Kind::Play:
                    out.push_back("play " + e.file + " " + std::to_string(e.channel) +
                                  (e.loops == engine::audio::kLoopForever ? " loop" : ""));
                    break;
                case AudioEvent::Kind::Stop:
                    out.push_back("stop " + std::to_string(e.channel));
                    break;
                case AudioEvent::Kind::StopAll:
                    out.push_back("stop all");
                    break;
                // A sound that ends by itself adds no entry, so the lists hold only starts and
                // stops.
                case AudioEvent::Kind::Finish:
                    break;
            }
        }
        return out;
    }

  private:
    // Held by pointer because the fixture can be built only after the constructor has filled in
    // the options.
    std::unique_ptr<BoardFixture> f_;
};

using Sounds = std::vector<std::string>;

TEST(DriveButton, HoldAndReleaseLoopTheEngineOnItsChannel) {
    // Each way a hold can end: lifted on the button, lifted after sliding off,
    // or cancelled by the platform; the engine loop stops the same each time.
    struct Case {
        const char* what;
        bool slideOff;
        bool cancel;
    };
    const Case cases[] = {
        {"lifted on the button", false, false},
        {"slid off, lifted elsewhere", true, false},
        {"cancelled", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each way of ending, so every hold starts from speed 0 and an empty log.
        DriveScene d(2);
        auto& button = *d.h().find("sirenbutton");
        EXPECT_EQ(pellimore::rewards::enginechannel(d.scene()), 20) << "before the first press";
        d.h().touchDown(1, kDriveX, kDriveY);
        d.h().frames(1);
        EXPECT_FLOAT_EQ(button.alpha, 0.5f);
        EXPECT_EQ(d.sounds(), (Sounds{"play bulldozer.wav 20 loop"})) << "no button.wav";
        if (c.slideOff) {
            d.h().touchMove(1, 300, 200);
            d.h().frames(1);
            EXPECT_FLOAT_EQ(button.alpha, 0.5f) << "the hold goes on off the button";
        }
        d.h().frames(10);
        const double held = d.speed();
        // Eleven held frames at 0.03 give 0.33, and the slide adds a twelfth, so 0.2 leaves ample
        // room.
        EXPECT_GT(held, 0.2);
        if (c.cancel)
            d.h().touchCancel(1, 300, 200);
        else
            d.h().touchUp(1, c.slideOff ? 300.f : kDriveX, c.slideOff ? 200.f : kDriveY);
        // The release shows after this one frame, which is also the first frame of the roll-out;
        // that is why the speed is expected exactly one decay lower.
        d.h().frames(1);
        EXPECT_FLOAT_EQ(button.alpha, 1.0f);
        EXPECT_EQ(d.sounds(), (Sounds{"play bulldozer.wav 20 loop", "stop 20"}));
        EXPECT_EQ(pellimore::rewards::enginechannel(d.scene()), 20);
        // Released, it rolls out: 0.02 less each frame.
        EXPECT_NEAR(d.speed(), held - 0.02, kTiny);
    }
}

TEST(DriveButton, ASecondFingerRestartsTheLoopAndEitherLiftEndsTheHold) {
    DriveScene d(2);
    auto& button = *d.h().find("sirenbutton");
    d.h().touchDown(1, kDriveX, kDriveY);
    d.h().frames(5);
    // The second press lands on the same button while the first finger is still down.
    d.h().touchDown(2, kDriveX + 5, kDriveY + 5);
    d.h().frames(5);
    EXPECT_EQ(d.sounds(),
              (Sounds{"play bulldozer.wav 20 loop", "stop 20", "play bulldozer.wav 20 loop"}))
        << "the running loop stops before the new one starts";
    EXPECT_NEAR(d.speed(), 10 * 0.03, kTiny) << "the speed climbs on undisturbed";
    // Lifting the first finger ends the hold although the second is still on the button: the alpha
    // is back at 1 and the speed falls from 0.30 to 0.28.
    d.h().touchUp(1, kDriveX, kDriveY);
    d.h().frames(1);
    EXPECT_FLOAT_EQ(button.alpha, 1.0f);
    const double released = d.speed();
    d.h().touchUp(2, kDriveX + 5, kDriveY + 5);
    d.h().frames(1);
    EXPECT_EQ(d.sounds(), (Sounds{"play bulldozer.wav 20 loop", "stop 20",
                                  "play bulldozer.wav 20 loop", "stop 20"}))
        << "the other finger's later lift does nothing";
    // One more decay, 0.28 to 0.26, shows that the roll-out simply goes on through the second
    // lift.
    EXPECT_NEAR(d.speed(), released - 0.02, kTiny);
}

TEST(DriveButton, LeavingWhileHeldSilencesTheEngineAtOnce) {
    DriveScene d(3);
    d.h().touchDown(1, kDriveX, kDriveY);
    d.h().frames(10);
    // Asks the board to leave while the finger is still down; the next frame carries it out.
    d.f().switchscene() = true;
    d.h().frames(1);
    const Sounds heard = d.sounds();
    // An assertion rather than an expectation, since the second entry is read below and must
    // exist.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.front(), "play bulldozer.wav 20 loop");
    EXPECT_EQ(heard[1], "stop all") << "the leave stops every sound first";
    EXPECT_FALSE(d.f().audio().isPlaying(20));
    d.f().switchscene() = false;
    // The finger lifts only after the scene was left. Counting a single start of the loop shows
    // that neither this late lift nor the frames after it bring the engine back.
    d.h().touchUp(1, kDriveX, kDriveY);
    d.h().frames(5);
    const Sounds after = d.sounds();
    EXPECT_EQ(std::count(after.begin(), after.end(), "play bulldozer.wav 20 loop"), 1);
}

TEST(DriveButton, TakesNoTouchBeforeCompletion) {
    // Builds the fixture directly because DriveScene would solve the puzzle, and here it must stay
    // unsolved.
    BoardOptions o;
    o.puzzle = 2;
    o.features = pellimore::board::makeRewardFeatures(*pellimore::sceneconfig(2));
    BoardFixture f(std::move(o));
    f.audio().clearLog();
    f.h().touchDown(1, kDriveX, kDriveY);
    // On a solved board, 30 held frames would bring the forest drive to 0.9, so a speed of exactly
    // 0 shows that the press was not taken.
    f.h().frames(30);
    f.h().touchUp(1, kDriveX, kDriveY);
    f.h().frames(1);
    EXPECT_TRUE(f.played().empty());
    EXPECT_EQ(f.scene().drive().speed(), 0.0);
}

TEST(DriveSpeed, HeldFromRestItClimbsFromTheFirstRewardFrameAfterThePress) {
    struct Case {
        int puzzle;
        std::vector<double> speeds;  // after each held frame
    };
    // The net gain per frame is 0.05 - 0.02 = 0.03 in the forest and 0.03 - 0.01 = 0.02 on the
    // farm.
    const Case cases[] = {{2, {0.03, 0.06, 0.09}}, {3, {0.02, 0.04, 0.06, 0.08}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        DriveScene d(c.puzzle);
        EXPECT_EQ(d.speed(), 0.0);
        d.h().touchDown(1, kDriveX, kDriveY);
        for (double want : c.speeds) {
            d.h().frames(1);
            EXPECT_NEAR(d.speed(), want, kTiny);
        }
    }
}

TEST(ForestDrive, AtRestNothingDrivesWhileThePlaneDriftsAndTheBusBlinks) {
    DriveScene d(2);
    // The plane has been drifting and the bus blinking since before the test began, so both are
    // measured from their present values. In 40 frames the plane moves 10 points and 40 blinks are
    // added.
    const float plane = d.x("redplane");
    const int blinks = d.f().vehicles().calls(Vehicle::redvw).blink;
    d.h().frames(40);
    // Strips at their set-up places, the bus's wheels not turning.
    EXPECT_FLOAT_EQ(d.x("scenery1"), 288);
    EXPECT_FLOAT_EQ(d.x("scenery2"), 673);
    EXPECT_FLOAT_EQ(d.x("scenery3"), 287.5);
    EXPECT_FLOAT_EQ(d.x("scenery4"), 672.5);
    EXPECT_EQ(d.f().vehicles().calls(Vehicle::redvw).lastRotate, 0.0);
    EXPECT_FLOAT_EQ(d.x("redplane"), plane - 40 * 0.25f);
    EXPECT_EQ(d.f().vehicles().calls(Vehicle::redvw).blink, blinks + 40);
}

TEST(ForestDrive, HeldTheStripsScrollLeftAndTheBusWheelsTurnBySpeed) {
    DriveScene d(2);
    d.h().touchDown(1, kDriveX, kDriveY);
    double speedSum = 0;
    // The set-up places of scenery1 to scenery4, in that order; the loop moves them as the board
    // should.
    std::array<double, 4> strip{288, 673, 287.5, 672.5};
    for (int frame = 1; frame <= 60; ++frame) {
        d.h().frames(1);
        // Read after the frame has run, so this is the speed that the frame's own move used.
        speedSum += d.speed();
        EXPECT_NEAR(d.f().vehicles().calls(Vehicle::redvw).lastRotate, d.speed(), kTiny)
            << "the bus's wheels turn by drivespeed degrees, frame " << frame;
        for (double& x : strip) x -= d.speed();
    }
    // No strip has reached its wrap point yet: each moved left by the speeds' sum.
    EXPECT_NEAR(d.x("scenery1"), strip[0], 1e-3);
    EXPECT_NEAR(d.x("scenery2"), strip[1], 1e-3);
    EXPECT_NEAR(d.x("scenery3"), strip[2], 1e-3);
    EXPECT_NEAR(d.x("scenery4"), strip[3], 1e-3);
    EXPECT_NEAR(d.x("scenery4") - d.x("scenery3"), 385, 1e-3);
}

TEST(FarmDrive, AtRestTheTractorStandsSmokingWhileTheSpinnerTurns) {
    DriveScene d(3);
    auto tractor = d.scene().vehicle(Vehicle::tractor);
    // Both parts are used through pointers below, so the test stops here if either is absent.
    ASSERT_TRUE(tractor.rig && tractor.smoke);
    const float spin = d.h().find("scenery6")->rotation;
    d.h().frames(30);
    // The smoke's 246 is the tractor's 213 plus the 33 points it stays to the right.
    EXPECT_FLOAT_EQ(tractor.rig->x, 213);
    EXPECT_FLOAT_EQ(tractor.smoke->x, 246);
    EXPECT_FLOAT_EQ(tractor.smoke->y, 158);
    EXPECT_EQ(d.f().vehicles().calls(Vehicle::tractor).lastRotate, 0.0) << "wheels stand";
    EXPECT_FLOAT_EQ(d.h().find("scenery6")->rotation, spin + 30) << "one degree a frame";
    EXPECT_FLOAT_EQ(d.x("scenery5"), 245) << "the windmill itself never moves";
    EXPECT_GE(d.f().effects().emitter("smoke1")->starts, 1) << "puffing since the reveal";
}

TEST(FarmDrive, HeldTheTractorDrivesWithItsSmokeAndFirstWrapsNearFrame660) {
    DriveScene d(3);
    auto tractor = d.scene().vehicle(Vehicle::tractor);
    d.h().touchDown(1, kDriveX, kDriveY);
    int wrapFrame = 0;
    double x = 213;
    // The cap leaves 140 frames beyond the expected wrap, so a tractor that never wraps ends the
    // loop with wrapFrame at 0 and fails the check.
    for (int frame = 1; frame <= 800 && !wrapFrame; ++frame) {
        d.h().frames(1);
        x += d.speed();
        // Driving right from 213, the tractor can have a negative x only by being put at -50. The
        // loop must end before the position check, as the running sum is then near 600.
        if (tractor.rig->x < 0) {
            wrapFrame = frame;
            break;
        }
        EXPECT_NEAR(tractor.rig->x, x, 1e-3);
        EXPECT_NEAR(tractor.smoke->x - tractor.rig->x, 33, 1e-3);
        EXPECT_NEAR(d.f().vehicles().calls(Vehicle::tractor).lastRotate, d.speed(), kTiny);
    }
    EXPECT_NEAR(wrapFrame, 660, 5);
    EXPECT_FLOAT_EQ(tractor.rig->x, -50);
    EXPECT_FLOAT_EQ(tractor.smoke->x, -17);
    EXPECT_FLOAT_EQ(tractor.smoke->y, 158) << "its y never changes";
}

TEST(RedPlane, IsAt550AgainOnTheFrameItsDriftReaches0) {
    {
        DriveScene d(3);
        auto& plane = *d.h().find("redplane");
        // It drifts a quarter point a frame: count the frames it still needs.
        const int left = int(plane.x / 0.25f + 0.5f);
        d.h().frames(left - 1);
        EXPECT_FLOAT_EQ(plane.x, 0.25f);
        d.h().frames(1);
        EXPECT_FLOAT_EQ(plane.x, 550);
        EXPECT_FLOAT_EQ(plane.y, 28) << "its y never changes";
    }
}

TEST(HornSlot, FadesInBesideTheForestDriveAndStaysHiddenOnTheFarm) {
    struct Case {
        int puzzle;
        float alpha;
        Sounds onTap;
    };
    // The horn stops its channel, 19 before its first play, then plays there.
    const Case cases[] = {{2, 1.0f, {"stop 19", "play vwhorn.wav 19"}}, {3, 0.0f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        DriveScene d(c.puzzle);
        // The alpha shows whether the slot faded in; the tap below shows that the hidden farm slot
        // also stays silent.
        EXPECT_NEAR(d.h().find("hornbutton")->alpha, c.alpha, 1e-4);
        EXPECT_NEAR(d.h().find("sirenbutton")->alpha, 1.0, 1e-4);
        // Taps the place of the horn slot in both scenes, whether or not a button shows there.
        d.h().tap(133, 30, 3);
        d.h().frames(1);
        EXPECT_EQ(d.sounds(), c.onTap);
    }
}

TEST(RewardLayers, TheRevealPutsEachSceneryObjectWhereTheRecordsOrderSays) {
    struct Case {
        int puzzle;
        std::vector<std::string> bottomToTop;
    };
    const Case cases[] = {
        {2,
         {"cover", "redplane", "scenery3", "scenery4", "scenery1", "scenery2", "redvw",
          "sirenbutton", "hornbutton", "boardframe"}},
        {3, {"cover", "redplane", "scenery5", "scenery6", "tractor", "smoke1", "sirenbutton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        DriveScene d(c.puzzle);
        // Comparing each neighbouring pair is enough: if every object lies above the one before
        // it, the whole list is in order. The ten forest names need nine comparisons.
        for (size_t i = 1; i < c.bottomToTop.size(); ++i) {
            auto below = d.h().find(c.bottomToTop[i - 1]), above = d.h().find(c.bottomToTop[i]);
            // Both names must be found before their flags and draw indexes are read; the message
            // tells which pair failed.
            ASSERT_TRUE(below && above) << c.bottomToTop[i - 1] << " / " << c.bottomToTop[i];
            EXPECT_TRUE(below->isVisible && above->isVisible);
            // A higher draw index means nearer the top.
            EXPECT_LT(d.f().drawIndex(*below), d.f().drawIndex(*above))
                << c.bottomToTop[i - 1] << " below " << c.bottomToTop[i];
        }
    }
}

}  // namespace
