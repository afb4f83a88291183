// Puzzles 2 and 3 inside the whole app: played through on screen, then the
// drive button held for 300 frames and let go, with the real vehicle rigs,
// scenery and sounds. Screenshots for a person when PELLIMORE_SCREENSHOTS
// names a folder (the checks hold either way).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/display/group.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

using engine::audio::AudioEvent;

constexpr float kDriveX = 443, kDriveY = 30;

// What each reward frame did, read off the screen.
struct Frame {
    double wheel;      // the driven vehicle's front wheel turn: its drivespeed
    double backWheel;  // the tractor's back wheel turn
    double plane;      // the red plane's x
};

class DriveApp {
  public:
    DriveApp(int puzzle, int windowWidth = 480, int windowHeight = 320, double contentScale = 0)
        : puzzle_(puzzle) {
        harness::BootOptions options;
        options.runtime = harness::headlessOptions(windowWidth, windowHeight, contentScale);
        app_ = harness::bootApp(std::move(options));
        app_->toTitle();
        app_->enter("puzzle" + std::to_string(puzzle));
        harness::solveOnScreen(*app_, 9);
        app_->frames(20);  // the drive button has faded in
    }
    harness::BootedApp& a() { return *app_; }
    std::shared_ptr<engine::DisplayObject> find(const std::string& name) {
        auto object = app_->find(name);
        EXPECT_TRUE(object) << name;
        return object;
    }
    std::string driven() const { return puzzle_ == 2 ? "redvw" : "tractor"; }
    std::shared_ptr<engine::DisplayObject> wheel() {
        return find(driven() + (puzzle_ == 2 ? " right wheel" : " front wheel"));
    }

    // Runs `n` frames and reads what each one did.
    std::vector<Frame> run(int n) {
        std::vector<Frame> out;
        auto front = wheel();
        auto back = puzzle_ == 3 ? find("tractor back wheel") : nullptr;
        auto plane = find("redplane");
        for (int i = 0; i < n; ++i) {
            const double f0 = front->rotation, b0 = back ? back->rotation : 0;
            app_->frames(1);
            out.push_back({front->rotation - f0, back ? back->rotation - b0 : 0, plane->x});
        }
        return out;
    }

    void shoot(const std::string& name) {
        const char* dir = std::getenv("PELLIMORE_SCREENSHOTS");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        app_->screenshot(std::filesystem::path(dir) / name);
    }

    // The engine's plays and stops since `from` in the audio log.
    std::vector<std::string> engineSounds(size_t from) {
        std::vector<std::string> out;
        const auto& log = app_->audioLog();
        for (size_t i = from; i < log.size(); ++i) {
            const AudioEvent& e = log[i];
            if (e.kind == AudioEvent::Kind::Play && e.file == "bulldozer.wav")
                out.push_back("play " + std::to_string(e.channel) +
                              (e.loops == engine::audio::kLoopForever ? " loop" : ""));
            if (e.kind == AudioEvent::Kind::Stop && e.channel == 20)
                out.push_back("stop " + std::string(e.file.empty() ? "idle " : "") + "20");
        }
        return out;
    }

  private:
    int puzzle_;
    std::unique_ptr<harness::BootedApp> app_;
};

struct DriveCase {
    int puzzle;
    double maxspeed, climb, decay;  // the record's speed model: climb = gain + decay a frame
    int reachFrame;                 // the held frame that first reaches maxspeed
    int rollOut;                    // frames from maxspeed to rest, about
};
const DriveCase kDrives[] = {
    {2, 8, 0.03, 0.02, 267, 400},
    {3, 0.6, 0.02, 0.01, 30, 60},
};

class HeldFor300Frames : public testing::TestWithParam<DriveCase> {};

TEST_P(HeldFor300Frames, TheSpeedWheelsSceneryAndEngineFollowTheRecord) {
    const DriveCase c = GetParam();
    DriveApp d(c.puzzle);
    auto& a = d.a();

    // At rest: the driven wheels stand, nothing scrolls, the plane drifts.
    const std::vector<Frame> rest = d.run(10);
    for (const Frame& f : rest) EXPECT_EQ(f.wheel, 0.0);
    EXPECT_NEAR(rest.back().plane - rest.front().plane, -9 * 0.25, 1e-4);

    const size_t logStart = a.audioLog().size();
    const double tractorX = c.puzzle == 3 ? d.find("tractor")->x : 0;
    const double strip3 = c.puzzle == 2 ? d.find("scenery3")->x : 0;
    const double spinner = c.puzzle == 3 ? d.find("scenery6")->rotation : 0;
    a.touchDown(1, kDriveX, kDriveY);
    const std::vector<Frame> held = d.run(300);
    a.touchUp(1, kDriveX, kDriveY);
    const std::vector<Frame> rolling = d.run(c.rollOut + 20);

    // The speed climbs by gain + decay a frame, first reaches maxspeed on its
    // frame, then keeps in the band just around it.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(held[size_t(k)].wheel, c.climb * (k + 1), 1e-3);
    EXPECT_LT(held[size_t(c.reachFrame - 2)].wheel, c.maxspeed - 1e-3);
    EXPECT_GE(held[size_t(c.reachFrame - 1)].wheel, c.maxspeed - 1e-3);
    double distance = 0;
    for (size_t k = 0; k < held.size(); ++k) {
        distance += held[k].wheel;
        if (int(k) >= c.reachFrame) {
            EXPECT_GE(held[k].wheel, c.maxspeed - c.decay - 1e-3) << "frame " << k + 1;
            EXPECT_LE(held[k].wheel, c.maxspeed + c.climb + 1e-3) << "frame " << k + 1;
        }
        // The plane ignores the drive: a quarter point left a frame, or its wrap.
        if (k > 0) {
            EXPECT_NEAR(held[k].plane - held[k - 1].plane, -0.25, 1e-3);
        }
        if (c.puzzle == 3) {
            EXPECT_NEAR(held[k].backWheel, 0.63 * held[k].wheel, 1e-3);
        }
    }
    // Released, it falls by the decay a frame to exactly rest, and stays there.
    int stoppedAfter = 0;
    for (size_t k = 0; k < rolling.size(); ++k) {
        if (rolling[k].wheel == 0 && !stoppedAfter) stoppedAfter = int(k) + 1;
        if (stoppedAfter) {
            EXPECT_EQ(rolling[k].wheel, 0.0) << "frame " << k + 1 << " of the roll";
        }
        if (k > 0 && rolling[k].wheel > c.decay) {
            EXPECT_NEAR(rolling[k - 1].wheel - rolling[k].wheel, c.decay, 1e-3);
        }
    }
    EXPECT_NEAR(stoppedAfter, c.rollOut, 3);
    for (const Frame& f : rolling) distance += f.wheel;

    if (c.puzzle == 2) {
        // The texture strips stay 385 apart; each stands where the distance
        // driven puts it, give or take its 770-point round.
        const double x3 = d.find("scenery3")->x, x4 = d.find("scenery4")->x;
        EXPECT_NEAR(std::abs(x4 - x3), 385, 1e-2);
        const double round = std::fmod(strip3 - distance - x3 + 770 * 10, 770);
        EXPECT_TRUE(round < 0.05 || round > 770 - 0.05) << round;
        for (const char* tree : {"scenery1", "scenery2"}) {
            EXPECT_GE(d.find(tree)->x, -97 - 8 - 0.03);
            EXPECT_LE(d.find(tree)->x, 673);
        }
    } else {
        // The tractor drove the whole distance (its first wrap comes near frame
        // 660), its smoke 33 points ahead, and the spinner kept its own pace.
        auto tractor = d.find("tractor");
        EXPECT_NEAR(tractor->x, tractorX + distance, 1e-2);
        EXPECT_LT(tractor->x, 600);
        EXPECT_NEAR(d.find("smoke1")->x - tractor->x, 33, 1e-2);
        EXPECT_NEAR(d.find("scenery6")->rotation - spinner, 300 + c.rollOut + 20, 1e-3);
    }

    // One loop on the engine's own channel from the press to the release.
    EXPECT_EQ(d.engineSounds(logStart), (std::vector<std::string>{"play 20 loop", "stop 20"}));
    EXPECT_FALSE(a.app().audio().isPlaying(20));
}

INSTANTIATE_TEST_SUITE_P(DriveScenes, HeldFor300Frames, testing::ValuesIn(kDrives),
                         [](const auto& info) {
                             return "puzzle" + std::to_string(info.param.puzzle);
                         });

// Both scenes at rest and at full speed, at "@2x" and "@4x", for a person to
// set beside the puzzle pictures.
TEST(DriveScreens, AtRestAndAtFullSpeedInBothResolutions) {
    const char* dir = std::getenv("PELLIMORE_SCREENSHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "PELLIMORE_SCREENSHOTS names no folder";
    for (int scale : {2, 4})
        for (int puzzle : {3, 2}) {
            DriveApp d(puzzle, 480 * scale, 320 * scale, scale);
            const std::string name =
                "puzzle" + std::to_string(puzzle) + "@" + std::to_string(scale) + "x";
            d.a().frames(60);  // two seconds on: the smoke and the stars are under way
            d.shoot(name + "-rest.png");
            d.a().touchDown(1, kDriveX, kDriveY);
            d.a().frames(300);
            d.shoot(name + "-full-speed.png");
            d.a().touchUp(1, kDriveX, kDriveY);
            d.a().frames(1);
        }
}

}  // namespace
