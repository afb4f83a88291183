// The two-lane scenes (puzzles 8 to 11) inside the whole game: reached from the scene manager,
// played through on screen with the real vehicles, then watched and driven.
// With PELLIMORE_SCREENSHOTS set, each scene is shot at @2x and @4x, once with
// the whole picture on screen (the last piece held over its place) and once as
// the reward scene runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/display/group.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

using engine::audio::AudioEvent;

constexpr float kDriveX = 443, kDriveY = 30;  // the upper-right slot
constexpr float kHornX = 133, kHornY = 30;    // the upper-left slot

using harness::lightsOn;
using harness::playedThrough;

float xOf(harness::BootedApp& a, const char* rig) {
    auto r = a.find(rig);
    EXPECT_TRUE(r) << rig;
    return r ? r->x : 0;
}

std::vector<AudioEvent> playsOf(harness::BootedApp& a, const std::string& file) {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : a.audioLog())
        if (e.kind == AudioEvent::Kind::Play && e.file == file) out.push_back(e);
    return out;
}

TEST(LaneScenesInTheGame, LakeTwoLanesCrossAndTheHornSounds) {
    auto a = playedThrough(8);
    // Lane 1 from 175 and lane 2 from 396, three points a frame each, from the
    // first reward frame on.
    const float red = xOf(*a, "redvw"), teal = xOf(*a, "tealcar");
    const int done = static_cast<int>((red - 175) / 3);
    ASSERT_GE(done, 1);
    EXPECT_FLOAT_EQ(teal, 396 - 3 * done);
    EXPECT_FLOAT_EQ(xOf(*a, "police"), -100);
    EXPECT_FLOAT_EQ(xOf(*a, "firetruck"), 700);
    EXPECT_FLOAT_EQ(xOf(*a, "yellowvw"), 700);
    EXPECT_TRUE(lightsOn(*a, "police"));
    EXPECT_TRUE(lightsOn(*a, "firetruck"));
    a->frames(60);
    EXPECT_FLOAT_EQ(xOf(*a, "redvw"), red + 180);
    EXPECT_FLOAT_EQ(xOf(*a, "tealcar"), teal - 180);
    if (const auto dir = harness::screenshotsDir(); !dir.empty())
        a->screenshot(dir / "puzzle8-reward.png");
    EXPECT_TRUE(playsOf(*a, "siren.wav").empty());

    // Lane 1 above lane 2, every vehicle above the cover.
    auto index = [&](const char* name) {
        return static_cast<int>(
            std::dynamic_pointer_cast<engine::Group>(a->find("puzzle8"))->indexOf(*a->find(name)));
    };
    const char* order[] = {"cover", "yellowvw", "firetruck", "tealcar", "redvw", "police"};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(index(order[i - 1]), index(order[i])) << order[i];

    // The upper-right slot stays hidden; the horn sounds the VW horn on 19.
    a->tap(kDriveX, kDriveY);
    a->tap(kHornX, kHornY);
    a->frames(2);
    EXPECT_TRUE(playsOf(*a, "siren.wav").empty());
    const auto horns = playsOf(*a, "vwhorn.wav");
    ASSERT_EQ(horns.size(), 1u);
    EXPECT_EQ(horns[0].channel, 19);

    // Lane 2's first pass ends on its 233rd frame; its first draw stops channel 15.
    a->frames(233 - done - 60 - 6);
    EXPECT_FLOAT_EQ(xOf(*a, "tealcar"), 700);
    const size_t before = a->audioLog().size();
    a->frames(1);
    const auto& log = a->audioLog();
    ASSERT_GT(log.size(), before);
    EXPECT_EQ(log[before].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(log[before].channel, 15);
}

TEST(LaneScenesInTheGame, FarmTractorDrivesOverStillGroundForThreeHundredFrames) {
    auto a = playedThrough(9);
    a->frames(20);
    auto tractor = a->find("tractor");
    auto smoke = a->find("smoke1");
    ASSERT_TRUE(tractor && smoke);
    EXPECT_FLOAT_EQ(tractor->x, 206);
    EXPECT_FLOAT_EQ(smoke->x, 222.5);
    EXPECT_FLOAT_EQ(smoke->y, 164);
    const float plane = xOf(*a, "yellowplane");
    auto strip3 = a->find("scenery3"), strip4 = a->find("scenery4");
    ASSERT_TRUE(strip3 && strip4);

    a->touchDown(5, kDriveX, kDriveY);
    for (int frame = 1; frame <= 300; ++frame) {
        a->frames(1);
        // No lane is in use: the strips never move, not even in the first frame.
        ASSERT_FLOAT_EQ(strip3->x, 287.5) << frame;
        ASSERT_FLOAT_EQ(strip4->x, 672.5) << frame;
    }
    // 0.02 a frame up to 0.6 on the 30th frame (9.3 points), then between 0.59 and 0.61.
    const double driven = tractor->x - 206;
    EXPECT_GE(driven, 9.3 + 270 * 0.59 - 0.61);
    EXPECT_LE(driven, 9.3 + 270 * 0.61 + 0.61);
    EXPECT_FLOAT_EQ(tractor->y, 196);
    EXPECT_FLOAT_EQ(smoke->x, tractor->x + 16.5f);
    EXPECT_FLOAT_EQ(smoke->y, 164);
    EXPECT_FLOAT_EQ(xOf(*a, "yellowvw"), 371);
    EXPECT_NEAR(xOf(*a, "yellowplane"), plane + 300 * 0.25, 1e-3);
    // The engine loops while held; no lane, no siren.
    const auto engine = playsOf(*a, "bulldozer.wav");
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_EQ(engine[0].loops, -1);
    EXPECT_TRUE(playsOf(*a, "siren.wav").empty());
    for (const char* none : {"police", "firetruck", "tealcar", "redvw"})
        EXPECT_FALSE(a->find(none)) << none;
    if (const auto dir = harness::screenshotsDir(); !dir.empty())
        a->screenshot(dir / "puzzle9-reward.png");

    a->touchUp(5, kDriveX, kDriveY);
    a->frames(62);
    const float stopped = tractor->x;
    a->frames(10);
    EXPECT_FLOAT_EQ(tractor->x, stopped);
}

// One frame of the drive, as the scene shows it: the step of each watched object.
struct Steps {
    std::map<std::string, std::vector<float>> dx;  // per frame, from the frame before
};

Steps drive(harness::BootedApp& a, const std::vector<std::string>& names, int frames) {
    Steps s;
    std::map<std::string, float> last;
    for (const auto& n : names) last[n] = xOf(a, n.c_str());
    a.touchDown(5, kDriveX, kDriveY);
    for (int f = 0; f < frames; ++f) {
        a.frames(1);
        for (const auto& n : names) {
            const float x = xOf(a, n.c_str());
            s.dx[n].push_back(x - last[n]);
            last[n] = x;
        }
    }
    return s;
}

// A lane sends one vehicle at a time: in frame `f`, unless one of them wrapped,
// exactly one of `lane` moved, and by `step`.
void expectOneCrossing(const Steps& s, size_t f, std::initializer_list<const char*> lane,
                       double step) {
    int crossing = 0;
    bool wrapped = false;
    for (const char* v : lane) {
        const float d = s.dx.at(v)[f];
        if (std::abs(d) >= 100) wrapped = true;
        if (d == 0 || std::abs(d) >= 100) continue;
        ++crossing;
        EXPECT_NEAR(d, step, 1e-3) << v << " frame " << f;
    }
    if (!wrapped) {
        EXPECT_EQ(crossing, 1) << "frame " << f;
    }
}

// A press of the second siren: the named vehicle's lights flash and "siren.wav"
// plays on the horn slot's channel 19.
void expectHornSiren(harness::BootedApp& a, const char* lit) {
    a.touchUp(5, kDriveX, kDriveY);
    a.tap(kHornX, kHornY);
    EXPECT_TRUE(lightsOn(a, lit));
    const auto horn = playsOf(a, "siren.wav");
    ASSERT_FALSE(horn.empty());
    EXPECT_EQ(horn.back().channel, 19);
}

TEST(LaneScenesInTheGame, MountainRoadScrollsLeftwardWithLaneTwoForThreeHundredFrames) {
    auto a = playedThrough(10);
    EXPECT_TRUE(lightsOn(*a, "firetruck"));
    EXPECT_FALSE(lightsOn(*a, "police"));
    const float teal = xOf(*a, "tealcar");
    const int done = static_cast<int>((596 - teal) / 3);
    ASSERT_GE(done, 1);
    EXPECT_FLOAT_EQ(xOf(*a, "firetruck"), 700);
    EXPECT_FLOAT_EQ(xOf(*a, "yellowvw"), 700);
    // Nothing lane-bound wrapped in the first frame, and nothing moved at rest.
    EXPECT_FLOAT_EQ(xOf(*a, "scenery3"), 287.5);
    EXPECT_FLOAT_EQ(xOf(*a, "scenery4"), 672.5);
    EXPECT_FLOAT_EQ(xOf(*a, "scenery7"), 129);
    EXPECT_FLOAT_EQ(xOf(*a, "scenery11"), 157);

    const std::vector<std::string> names = {"scenery3", "scenery4",  "scenery7",  "scenery8",
                                            "scenery9", "scenery10", "scenery11", "scenery15",
                                            "tealcar",  "firetruck", "yellowvw",  "police"};
    const Steps s = drive(*a, names, 300);
    // The strips' step is the frame's speed; lines and trees move by the same,
    // leftward, apart from their wraps; the teal car by 3 plus the speed of the
    // frame before; the police car keeps its place.
    std::vector<double> speed;
    for (float d : s.dx.at("scenery3")) speed.push_back(std::abs(d) > 100 ? -1 : -d);
    int wraps = 0;
    for (size_t f = 0; f < speed.size(); ++f) {
        if (speed[f] < 0) {  // slot 3 wrapped: read slot 4
            speed[f] = -s.dx.at("scenery4")[f];
            ++wraps;
        }
        ASSERT_GE(speed[f], 0) << f;
        for (const char* kind :
             {"scenery7", "scenery8", "scenery9", "scenery10", "scenery11", "scenery15"}) {
            const float d = s.dx.at(kind)[f];
            if (std::abs(d) < 100) {
                EXPECT_NEAR(d, -speed[f], 1e-3) << kind << " frame " << f;
            }
        }
        // Lane 2 at 3 plus the speed the frame before left.
        const double before = f == 0 ? 0 : speed[f - 1];
        expectOneCrossing(s, f, {"firetruck", "yellowvw", "tealcar"}, -(3 + before));
        EXPECT_EQ(s.dx.at("police")[f], 0);
    }
    EXPECT_GT(wraps, 0);
    // A net 0.03 a frame up to about 8.
    EXPECT_NEAR(speed[9], 0.3, 1e-3);
    EXPECT_NEAR(speed.back(), 8, 0.05);
    EXPECT_FLOAT_EQ(xOf(*a, "police"), 244);
    const auto engine = playsOf(*a, "bulldozer.wav");
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_EQ(engine[0].loops, -1);
    EXPECT_EQ(engine[0].channel, 20);
    if (const auto dir = harness::screenshotsDir(); !dir.empty())
        a->screenshot(dir / "puzzle10-reward.png");

    // The second siren lights the police car.
    expectHornSiren(*a, "police");
}

TEST(LaneScenesInTheGame, SnowyHillsScrollRightwardWithLaneOneForThreeHundredFrames) {
    auto a = playedThrough(11);
    EXPECT_TRUE(lightsOn(*a, "police"));
    EXPECT_FALSE(lightsOn(*a, "firetruck"));
    const int done = static_cast<int>((xOf(*a, "redvw") + 100) / 3);
    ASSERT_GE(done, 1);
    // Lane 1 is in use: strip 4 jumped to the left of strip 3 in the first frame.
    EXPECT_FLOAT_EQ(xOf(*a, "scenery3"), 287.5);
    EXPECT_FLOAT_EQ(xOf(*a, "scenery4"), -97.5);
    EXPECT_FLOAT_EQ(xOf(*a, "police"), -100);
    EXPECT_FLOAT_EQ(xOf(*a, "tealcar"), -100);
    EXPECT_FLOAT_EQ(a->find("tealcar")->xScale, 1);
    EXPECT_FLOAT_EQ(xOf(*a, "penguin"), -173);
    const float plane = xOf(*a, "redplane");

    const std::vector<std::string> names = {"scenery3",  "scenery4", "scenery7",
                                            "scenery10", "redvw",    "police",
                                            "tealcar",   "penguin",  "firetruck"};
    const Steps s = drive(*a, names, 300);
    double driven = 0, previous = 0;
    for (size_t f = 0; f < 300; ++f) {
        float d = s.dx.at("scenery3")[f];
        if (std::abs(d) > 100) d = s.dx.at("scenery4")[f];
        ASSERT_GE(d, 0) << f;
        for (const char* kind : {"scenery7", "scenery10"}) {
            const float l = s.dx.at(kind)[f];
            if (std::abs(l) < 100) {
                EXPECT_NEAR(l, d, 1e-3) << kind << " frame " << f;
            }
        }
        // The penguin goes with the speed, rightward, never bound to the lane.
        EXPECT_NEAR(s.dx.at("penguin")[f], d, 1e-3) << f;
        expectOneCrossing(s, f, {"police", "redvw", "tealcar"}, 3 + previous);
        EXPECT_EQ(s.dx.at("firetruck")[f], 0);
        driven += d;
        previous = d;
    }
    EXPECT_NEAR(previous, 8, 0.05);
    EXPECT_NEAR(xOf(*a, "penguin"), -173 + driven, 0.05);
    EXPECT_LT(xOf(*a, "penguin"), 1550);
    EXPECT_NEAR(xOf(*a, "redplane"), plane - 300 * 0.25, 1e-3);
    EXPECT_FLOAT_EQ(xOf(*a, "firetruck"), 297);
    if (const auto dir = harness::screenshotsDir(); !dir.empty())
        a->screenshot(dir / "puzzle11-reward.png");

    // Snow falls; the two reward slots stay above the board frame every frame.
    auto group = std::dynamic_pointer_cast<engine::Group>(a->find("puzzle11"));
    ASSERT_TRUE(group);
    EXPECT_LT(group->indexOf(*a->find("boardframe")), group->indexOf(*a->find("sirenbutton")));
    EXPECT_LT(group->indexOf(*a->find("sirenbutton")), group->indexOf(*a->find("hornbutton")));

    // The second siren lights the police car (already flashing) and the fire truck.
    expectHornSiren(*a, "firetruck");
}

// Screenshots of both scenes at @2x and @4x, beside the picture the child put
// together; only when someone will look at them.
TEST(LaneScenesInTheGame, ScreenshotsAtBothResolutions) {
    const auto dir = harness::screenshotsDir();
    if (dir.empty()) GTEST_SKIP() << "PELLIMORE_SCREENSHOTS is not set";
    std::filesystem::create_directories(dir);
    for (int n : {8, 9, 10, 11}) {
        for (int scale : {2, 4}) {
            auto a = playedThrough(n, scale);
            if (n != 8) a->touchDown(5, kDriveX, kDriveY);
            a->frames(n == 8 ? 90 : 300);
            a->screenshot(dir / ("puzzle" + std::to_string(n) + "@" + std::to_string(scale) +
                                 "x-reward.png"));
        }
    }
}

}  // namespace
