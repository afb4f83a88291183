// The road scenes inside the whole game: puzzles 6 and 7 reached from the
// scene manager, played through on screen with the real vehicles, scenery and
// sounds, then watched, driven and pressed. With PELLIMORE_SCREENSHOTS set,
// each scene is shot at @2x and @4x, once with the whole picture on screen
// (the last piece held over its place) and once as the reward scene runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

using engine::audio::AudioEvent;

constexpr float kSirenX = 443, kSirenY = 30;  // the upper-right slot
constexpr float kHornX = 133, kHornY = 30;    // the upper-left slot
constexpr float kBackX = 443, kBackY = 295;

using harness::lightsOn;
using harness::playedThrough;

engine::DisplayObject& object(harness::BootedApp& a, const std::string& name) {
    auto o = a.find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

std::vector<AudioEvent> eventsOf(harness::BootedApp& a, AudioEvent::Kind kind,
                                 const std::string& file, size_t from = 0) {
    std::vector<AudioEvent> out;
    const auto& log = a.audioLog();
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].kind == kind && (file.empty() || log[i].file == file)) out.push_back(log[i]);
    return out;
}

int indexIn(harness::BootedApp& a, const std::string& scene, const std::string& name) {
    auto group = std::dynamic_pointer_cast<engine::Group>(a.find(scene));
    return group ? static_cast<int>(group->indexOf(object(a, name))) : -1;
}

// Puzzle 7: the police car drives itself to the right, one point a frame, and
// comes back at -50; the traffic from the right passes one vehicle at a time
// below it; the siren button lights both the fire truck and the police car and
// sounds the siren on 14; the horn sounds the VW horn on 19.
TEST(RoadScenesInTheGame, TownThePoliceCarLapsAndTheSirenLightsTwoVehicles) {
    auto a = playedThrough(7);
    engine::DisplayObject& police = object(*a, "police");
    const int done = static_cast<int>(police.x - 203);
    ASSERT_GE(done, 1);
    ASSERT_LT(done, 60);
    EXPECT_FLOAT_EQ(police.y, 228);
    // The fire truck's lights run from set-up (it leads the traffic); the
    // police car's wait for the siren button.
    EXPECT_TRUE(lightsOn(*a, "firetruck"));
    EXPECT_FALSE(lightsOn(*a, "police"));

    // One vehicle of the lane from the right is crossing, one point a frame
    // to the left (there is no drive); the others wait at 700.
    auto crossing = [&](std::initializer_list<const char*> lane, float waiting) {
        std::string moving;
        for (const char* v : lane)
            if (object(*a, v).x != waiting) moving = v;
        return moving;
    };
    const std::string passing = crossing({"firetruck", "yellowvw", "purplecar"}, 700);
    ASSERT_FALSE(passing.empty());
    const float from = object(*a, passing).x;
    a->frames(10);
    if (object(*a, passing).x < from) {  // not at the end of its pass
        EXPECT_FLOAT_EQ(object(*a, passing).x, from - 10);
    }

    // Drawn above every passing vehicle, all above the cover.
    for (const char* below : {"cover", "purplecar", "yellowvw", "firetruck"})
        EXPECT_LT(indexIn(*a, "puzzle7", below), indexIn(*a, "puzzle7", "police")) << below;

    const size_t before = a->audioLog().size();
    a->tap(kSirenX, kSirenY);
    EXPECT_TRUE(lightsOn(*a, "police"));
    EXPECT_TRUE(lightsOn(*a, "firetruck"));
    auto stops = eventsOf(*a, AudioEvent::Kind::Stop, "", before);
    auto sirens = eventsOf(*a, AudioEvent::Kind::Play, "siren.wav", before);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.front().channel, 14) << "the first press stops channel 14";
    ASSERT_EQ(sirens.size(), 1u);
    EXPECT_EQ(sirens[0].channel, 14);
    const size_t second = a->audioLog().size();
    a->tap(kSirenX, kSirenY);
    stops = eventsOf(*a, AudioEvent::Kind::Stop, "", second);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.front().channel, sirens[0].channel) << "then the channel it played on";
    a->tap(kHornX, kHornY);
    const auto horns = eventsOf(*a, AudioEvent::Kind::Play, "vwhorn.wav");
    ASSERT_EQ(horns.size(), 1u);
    EXPECT_EQ(horns[0].channel, 19);
    EXPECT_TRUE(eventsOf(*a, AudioEvent::Kind::Play, "bulldozer.wav").empty());

    // On to 600, then -50: 397 frames from 203, a lap of 651.
    const int now = static_cast<int>(police.x - 203);
    a->frames(397 - now);
    EXPECT_FLOAT_EQ(police.x, 600);
    a->frames(1);
    EXPECT_FLOAT_EQ(police.x, -50);
    a->frames(651);
    EXPECT_FLOAT_EQ(police.x, -50);
    EXPECT_TRUE(lightsOn(*a, "police")) << "the lights keep flashing";

    // Nothing scrolls in town: no drive, no scenery slot.
    for (int slot = 1; slot <= 15; ++slot)
        EXPECT_FALSE(a->find("scenery" + std::to_string(slot))) << slot;

    a->tap(kBackX, kBackY);
    a->frames(5);  // the change is asked for 100 ms after the press
    a->settle();
    EXPECT_EQ(a->app().scenes().getCurrScene(), "title");
}

// Puzzle 6: the purple car stands while the roadside trees, the lane lines and
// the texture strips scroll right under it at the driving speed; the traffic
// from the left passes at 3 points a frame plus the speed, the police car with
// its lights running from set-up.
TEST(RoadScenesInTheGame, MountainRoadTheTreesScrollWhileThePurpleCarDrives) {
    auto a = playedThrough(6);
    engine::DisplayObject& purple = object(*a, "purplecar");
    EXPECT_FLOAT_EQ(purple.x, 355);
    EXPECT_TRUE(lightsOn(*a, "police"));
    for (int slot = 11; slot <= 15; ++slot)
        EXPECT_TRUE(object(*a, "scenery" + std::to_string(slot)).isVisible) << slot;
    EXPECT_FLOAT_EQ(object(*a, "scenery15").x, 50) << "wrapped on the first reward frame";
    // Every vehicle above the trees, the trees above the lane lines and strips.
    for (const char* v : {"purplecar", "police", "tealcar", "redvw"})
        EXPECT_GT(indexIn(*a, "puzzle6", v), indexIn(*a, "puzzle6", "scenery15")) << v;
    EXPECT_GT(indexIn(*a, "puzzle6", "scenery11"), indexIn(*a, "puzzle6", "scenery10"));
    EXPECT_GT(indexIn(*a, "puzzle6", "scenery7"), indexIn(*a, "puzzle6", "scenery4"));

    // At rest nothing scrolls, and the crossing vehicle of the lane from the
    // left moves 3 points a frame.
    std::string passing;
    for (const char* v : {"police", "redvw", "tealcar"})
        if (object(*a, v).x != -100) passing = v;
    ASSERT_FALSE(passing.empty());
    const float from = object(*a, passing).x;
    const float tree12 = object(*a, "scenery12").x, line7 = object(*a, "scenery7").x;
    a->frames(10);
    EXPECT_FLOAT_EQ(object(*a, "scenery12").x, tree12);
    EXPECT_FLOAT_EQ(object(*a, "scenery7").x, line7);
    if (object(*a, passing).x > from) {  // not at the end of its pass
        EXPECT_FLOAT_EQ(object(*a, passing).x, from + 30);
    }

    // Held for 300 frames: the speed climbs by 0.05 - 0.02 a frame to 8 (the
    // 267th frame) and stays there; slot 12 moves by each frame's speed and,
    // past 522, comes back at 50 plus that frame's speed. The engine loop
    // plays on 20.
    const size_t before = a->audioLog().size();
    a->touchDown(1, kSirenX, kSirenY);
    double speed = 0;
    int wraps = 0;
    for (int k = 1; k <= 300; ++k) {
        if (speed < 8) speed += 0.05;
        if (speed > 0) speed -= 0.02;
        const float x0 = object(*a, "scenery12").x;
        a->frames(1);
        const float x1 = object(*a, "scenery12").x;
        if (x0 > 522) {
            ++wraps;
            EXPECT_NEAR(x1, 50 + speed, 1e-3) << "frame " << k;
        } else {
            EXPECT_NEAR(x1 - x0, speed, 1e-3) << "frame " << k;
        }
    }
    EXPECT_GE(wraps, 2);
    const auto loops = eventsOf(*a, AudioEvent::Kind::Play, "bulldozer.wav", before);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].channel, 20);
    EXPECT_FLOAT_EQ(purple.x, 355) << "the driven car stands; the road moves";
    if (const auto dir = harness::screenshotsDir(); !dir.empty())
        a->screenshot(dir / "puzzle6-driving.png");
    a->touchUp(1, kSirenX, kSirenY);
    a->frames(420);
    const float rested = object(*a, "scenery12").x;
    a->frames(10);
    EXPECT_FLOAT_EQ(object(*a, "scenery12").x, rested) << "back at rest after about 400 frames";

    a->tap(kHornX, kHornY);
    const auto horns = eventsOf(*a, AudioEvent::Kind::Play, "vwhorn.wav");
    ASSERT_EQ(horns.size(), 1u);
    EXPECT_EQ(horns[0].channel, 19);
    a->tap(kBackX, kBackY);
    a->frames(5);  // the change is asked for 100 ms after the press
    a->settle();
    EXPECT_EQ(a->app().scenes().getCurrScene(), "title");
}

// Screenshots of both scenes at @2x and @4x, beside the picture the child put
// together; only when someone will look at them.
TEST(RoadScenesInTheGame, ScreenshotsAtBothResolutions) {
    const auto dir = harness::screenshotsDir();
    if (dir.empty()) GTEST_SKIP() << "PELLIMORE_SCREENSHOTS is not set";
    std::filesystem::create_directories(dir);
    for (int n : {6, 7}) {
        for (int scale : {2, 4}) {
            auto a = playedThrough(n, scale);
            if (n == 6) a->touchDown(5, kSirenX, kSirenY);
            a->frames(n == 6 ? 200 : 90);
            a->screenshot(dir / ("puzzle" + std::to_string(n) + "@" + std::to_string(scale) +
                                 "x-reward.png"));
        }
    }
}

}  // namespace
