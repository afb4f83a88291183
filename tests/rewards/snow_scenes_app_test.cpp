// The snowy road, the sky and the snowy sky inside the whole game: reached
// from the scene manager, played through on screen with the real vehicles and
// the real particle engine, then watched and driven. With
// PELLIMORE_SCREENSHOTS set, each scene is shot at @2x and @4x beside the
// picture the child put together, and once with the snow falling over it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/display/group.h"
#include "engine/particles/particle_engine.h"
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

// Writes `left` and `right` side by side into `out` and removes the two.
void besideEachOther(const std::filesystem::path& left, const std::filesystem::path& right,
                     const std::filesystem::path& out) {
    SDL_Surface* a = IMG_Load(left.c_str());
    SDL_Surface* b = IMG_Load(right.c_str());
    ASSERT_TRUE(a && b) << IMG_GetError();
    SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, a->w + b->w, std::max(a->h, b->h), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    SDL_Rect at{0, 0, a->w, a->h};
    SDL_BlitSurface(a, nullptr, both, &at);
    at = {a->w, 0, b->w, b->h};
    SDL_BlitSurface(b, nullptr, both, &at);
    EXPECT_EQ(IMG_SavePNG(both, out.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(both);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    std::filesystem::remove(left);
    std::filesystem::remove(right);
}

struct Played {
    std::unique_ptr<harness::BootedApp> app;
    std::filesystem::path picture;  // the whole picture on screen, when shot
};

// A booted game inside puzzle `n`, played through; the reward scene has just begun.
Played playedThrough(int n, int scale = 1) {
    harness::BootOptions options;
    options.runtime = harness::headlessOptions(480 * scale, 320 * scale);
    Played p{harness::bootApp(std::move(options)), {}};
    harness::BootedApp& a = *p.app;
    a.toTitle();
    const std::string name = "puzzle" + std::to_string(n);
    a.enter(name);
    EXPECT_TRUE(a.app().scenes().isLoaded(name));
    const std::filesystem::path dir = shotsDir();
    harness::solveOnScreen(a, 9, [&] {
        if (dir.empty()) return;
        std::filesystem::create_directories(dir);
        p.picture = dir / (name + "@" + std::to_string(scale) + "x-picture.png");
        a.screenshot(p.picture);
    });
    EXPECT_TRUE(a.find("cover")->isVisible);
    return p;
}

float xOf(harness::BootedApp& a, const char* rig) {
    auto r = a.find(rig);
    EXPECT_TRUE(r) << rig;
    return r ? r->x : 0;
}

int indexOf(harness::BootedApp& a, int puzzle, const std::string& name) {
    auto group =
        std::dynamic_pointer_cast<engine::Group>(a.find("puzzle" + std::to_string(puzzle)));
    return static_cast<int>(group->indexOf(*a.find(name)));
}

std::vector<AudioEvent> playsOf(harness::BootedApp& a, const std::string& file) {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : a.audioLog())
        if (e.kind == AudioEvent::Kind::Play && e.file == file) out.push_back(e);
    return out;
}

TEST(SnowScenesInTheGame, SnowyRoadDrivenFor300Frames) {
    Played p = playedThrough(4);
    harness::BootedApp& a = *p.app;
    a.frames(20);  // the drive button has faded in
    // The pass that began on the first reward frame, from the parking x -100 at
    // 3 points a frame; the other two wait there.
    const char* lane[] = {"police", "redvw", "tealcar"};
    const char* crossing = nullptr;
    for (const char* v : lane)
        if (xOf(a, v) != -100) crossing = v;
    ASSERT_TRUE(crossing);
    const int done = static_cast<int>((xOf(a, crossing) + 100) / 3);
    ASSERT_GE(done, 1);
    EXPECT_FLOAT_EQ(xOf(a, crossing), -100 + 3 * done);
    // At rest nothing else moves.
    const std::array<float, 4> lineAt = {129, 238, 347, 455};
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(xOf(a, ("scenery" + std::to_string(7 + k)).c_str()), lineAt[k]);
    EXPECT_FLOAT_EQ(xOf(a, "penguin"), 173);

    // Held from here: the speed climbs by 0.05 - 0.02 a frame to 8 and stays
    // in a band there. The lines and the penguin move by this frame's speed,
    // the passing vehicle by 3 plus the last frame's.
    double speed = 0, car = xOf(a, crossing), penguin = 173;
    std::array<double, 4> lines = {129, 238, 347, 455};
    int wraps = 0;
    a.touchDown(7, kDriveX, kDriveY);
    for (int frame = 1; frame <= 300; ++frame) {
        const double last = speed;
        if (speed < 8) speed += 0.05;
        if (speed > 0) speed -= 0.02;
        if (speed < 0) speed = 0;
        car += 3 + last;
        penguin += speed;
        if (penguin >= 1550) penguin = 50;
        for (double& x : lines) {
            if (x > 503) x = 75, ++wraps;
            x += speed;
        }
        a.frames(1);
        ASSERT_NEAR(xOf(a, crossing), car, 0.01) << "frame " << frame;
        ASSERT_NEAR(xOf(a, "penguin"), penguin, 0.01) << "frame " << frame;
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(xOf(a, ("scenery" + std::to_string(7 + k)).c_str()), lines[k], 0.01)
                << "frame " << frame << " line " << 7 + k;
    }
    EXPECT_GT(wraps, 4);
    EXPECT_NEAR(speed, 8, 0.021);
    for (const char* v : lane)
        if (v != std::string(crossing)) {
            EXPECT_FLOAT_EQ(xOf(a, v), -100) << v;
        }
    // The penguin stays put in height, the lines too.
    EXPECT_FLOAT_EQ(a.find("penguin")->y, 199);
    EXPECT_FLOAT_EQ(a.find("scenery10")->y, 268);
    // The engine loop runs while held, the passing siren rings on its own channel.
    EXPECT_FALSE(playsOf(a, "bulldozer.wav").empty());
    for (const AudioEvent& e : playsOf(a, "siren.wav")) EXPECT_EQ(e.channel, 15);
    a.touchUp(7, kDriveX, kDriveY);
    a.frames(1);
}

TEST(SnowScenesInTheGame, SkyPlanesDriftAndTheHiddenSlotsStayQuiet) {
    Played p = playedThrough(5);
    harness::BootedApp& a = *p.app;
    // The yellow plane drifts right by 1, the red one left by 0.5.
    const float yellow = xOf(a, "yellowplane"), red = xOf(a, "redplane");
    const int done = static_cast<int>(yellow - 271);
    ASSERT_GE(done, 1);
    EXPECT_FLOAT_EQ(red, 381 - 0.5f * done);
    a.frames(30);
    EXPECT_FLOAT_EQ(xOf(a, "yellowplane"), yellow + 30);
    EXPECT_FLOAT_EQ(xOf(a, "redplane"), red - 15);
    a.tap(kDriveX, kDriveY);
    a.tap(kHornX, kHornY);
    a.frames(30);
    for (const char* sound : {"siren.wav", "vwhorn.wav", "bulldozer.wav"})
        EXPECT_TRUE(playsOf(a, sound).empty()) << sound;
    EXPECT_FALSE(a.find("E5"));
}

TEST(SnowScenesInTheGame, SnowySkyThePenguinRidesAndTheSnowFallsOverThePicture) {
    Played p = playedThrough(12);
    harness::BootedApp& a = *p.app;
    for (int frame = 0; frame < 60; ++frame) {
        a.frames(1);
        ASSERT_FLOAT_EQ(xOf(a, "penguin") - xOf(a, "yellowplane"), 27) << frame;
    }
    EXPECT_FLOAT_EQ(a.find("penguin")->y, 138);
    EXPECT_GT(engine::particles::particles(a.rt()).liveCount(), 20u);
    // Flakes over the cover, the plane and its rider; the slots, hidden, on top.
    const int flakes = indexOf(a, 12, "E5");
    for (const char* below : {"cover", "yellowplane", "penguin"})
        EXPECT_LT(indexOf(a, 12, below), flakes) << below;
    for (const char* above : {"boardframe", "backbutton", "sirenbutton", "hornbutton"})
        EXPECT_GT(indexOf(a, 12, above), flakes) << above;
    a.tap(kDriveX, kDriveY);
    a.tap(kHornX, kHornY);
    a.frames(5);
    for (const char* sound : {"siren.wav", "vwhorn.wav", "bulldozer.wav"})
        EXPECT_TRUE(playsOf(a, sound).empty()) << sound;
    // Left, the next scene shows no snow.
    a.back();
    a.frames(5);  // the poll sees the flag, then 100 ms to the change
    a.settle();
    EXPECT_TRUE(a.app().scenes().isLoaded("title"));
    EXPECT_EQ(engine::particles::particles(a.rt()).liveCount(), 0u);
}

// Screenshots of the three scenes at @2x and @4x beside the picture the child
// put together, and the snow falling over the finished snowy sky.
TEST(SnowScenesInTheGame, ScreenshotsAtBothResolutions) {
    const auto dir = shotsDir();
    if (dir.empty()) GTEST_SKIP() << "PELLIMORE_SCREENSHOTS is not set";
    for (int n : {4, 5, 12}) {
        for (int scale : {2, 4}) {
            Played p = playedThrough(n, scale);
            harness::BootedApp& a = *p.app;
            if (n == 4) a.touchDown(7, kDriveX, kDriveY);
            a.frames(n == 4 ? 120 : 150);
            const std::string stem =
                "puzzle" + std::to_string(n) + "@" + std::to_string(scale) + "x";
            const auto reward = dir / (stem + "-reward-only.png");
            a.screenshot(reward);
            besideEachOther(p.picture, reward, dir / (stem + "-picture-and-reward.png"));
            if (n == 4) a.touchUp(7, kDriveX, kDriveY);
        }
    }
}

}  // namespace
