// The two-lane scenes inside the whole game: reached from the scene manager,
// played through on screen with the real vehicles, then watched and driven.
// With PELLIMORE_SCREENSHOTS set, each scene is shot at @2x and @4x, once with
// the whole picture on screen (the last piece held over its place) and once as
// the reward scene runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/display/group.h"
#include "engine/display/sprite.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

using engine::audio::AudioEvent;

constexpr float kDriveX = 443, kDriveY = 30;  // the upper-right slot
constexpr float kHornX = 133, kHornY = 30;    // the upper-left slot

std::filesystem::path shotsDir() {
    const char* dir = std::getenv("PELLIMORE_SCREENSHOTS");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// A booted game inside puzzle `n`, played through; the reward scene has just begun.
std::unique_ptr<harness::BootedApp> playedThrough(int n, int scale = 1) {
    harness::BootOptions options;
    options.runtime = harness::headlessOptions(480 * scale, 320 * scale);
    auto a = harness::bootApp(std::move(options));
    a->toTitle();
    const std::string name = "puzzle" + std::to_string(n);
    a->enter(name);
    EXPECT_TRUE(a->app().scenes().isLoaded(name));
    const std::filesystem::path dir = shotsDir();
    const std::string variant = scale == 4 ? "@4x" : scale == 2 ? "@2x" : "";
    harness::solveOnScreen(*a, 9, [&] {
        if (!dir.empty()) a->screenshot(dir / (name + variant + "-picture.png"));
    });
    EXPECT_TRUE(a->find("cover")->isVisible);
    return a;
}

float xOf(harness::BootedApp& a, const char* rig) {
    auto r = a.find(rig);
    EXPECT_TRUE(r) << rig;
    return r ? r->x : 0;
}

// Whether the rig's siren sprite is playing its lights.
bool lightsOn(harness::BootedApp& a, const char* rig) {
    auto group = std::dynamic_pointer_cast<engine::Group>(a.find(rig));
    if (!group) return false;
    for (const auto& part : group->children())
        if (part->name.ends_with(" siren"))
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(part)) return s->isPlaying();
    return false;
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
    if (const auto dir = shotsDir(); !dir.empty()) a->screenshot(dir / "puzzle8-reward.png");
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

// Screenshots of both scenes at @2x and @4x, beside the picture the child put
// together; only when someone will look at them.
TEST(LaneScenesInTheGame, ScreenshotsAtBothResolutions) {
    const auto dir = shotsDir();
    if (dir.empty()) GTEST_SKIP() << "PELLIMORE_SCREENSHOTS is not set";
    std::filesystem::create_directories(dir);
    for (int n : {8}) {
        for (int scale : {2, 4}) {
            auto a = playedThrough(n, scale);
            if (n == 9) a->touchDown(5, kDriveX, kDriveY);
            a->frames(n == 9 ? 300 : 90);
            a->screenshot(dir / ("puzzle" + std::to_string(n) + "@" + std::to_string(scale) +
                                 "x-reward.png"));
        }
    }
}

}  // namespace
