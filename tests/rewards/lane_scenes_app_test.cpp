// The two-lane scenes inside the whole game: reached from the scene manager,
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

// Screenshots of both scenes at @2x and @4x, beside the picture the child put
// together; only when someone will look at them.
TEST(LaneScenesInTheGame, ScreenshotsAtBothResolutions) {
    const auto dir = harness::screenshotsDir();
    if (dir.empty()) GTEST_SKIP() << "PELLIMORE_SCREENSHOTS is not set";
    std::filesystem::create_directories(dir);
    for (int n : {8, 9}) {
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
