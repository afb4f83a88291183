// The road scenes inside the whole game: puzzles 6 and 7 reached from the
// scene manager, played through on screen with the real vehicles, scenery and
// sounds, then watched, driven and pressed. With PELLIMORE_SCREENSHOTS set,
// each scene is shot at @2x and @4x, once with the whole picture on screen
// (the last piece held over its place) and once as the reward scene runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
