// The whole start-up, headless: its order, the splash frame by frame, the hand-over, the
// settings defaults over launches and damaged settings.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/text.h"
#include "engine/particles/particle_engine.h"
#include "engine/storage/box.h"
#include "game/scene_table.h"
#include "game/shell/log.h"
#include "game/shell/splash.h"
#include "game/vehicles/cars.h"
#include "support/app_boot.h"

namespace {

using engine::audio::AudioEvent;
using harness::bootApp;

TEST(Startup, StepsRunInOrder) {
    auto boot = bootApp();
    // The first picture is presented right after the splash is made, before the later steps.
    const std::vector<std::string> atLaunch = {
        "hide status bar", "diagnostics off",    "translations", "language", "splash",
        "first present",   "services",           "flavour",      "seed",     "settings",
        "back key",        "hand-over scheduled"};
    EXPECT_EQ(boot->game().trace(), atLaunch);
    EXPECT_EQ(boot->rt().drawnFrames(), 1u) << "the splash, before any frame ran";
    EXPECT_EQ(boot->rt().clock().frame(), 0u);
    boot->frames(134);
    EXPECT_EQ(boot->game().trace().size(), atLaunch.size());
    boot->frames(1);  // 4500 ms
    auto handOver = atLaunch;
    for (const char* s :
         {"stagroveView inserted", "rating request", "splash removed", "change to title"})
        handOver.push_back(s);
    EXPECT_EQ(boot->game().trace(), handOver);
}

// What one launch did, frame by frame from the first present to the settled title.
struct LaunchRecord {
    std::vector<std::uint64_t> frames;  // the hash of each frame's picture
    std::vector<std::size_t> decodes;   // pictures decoded by the end of each frame
    std::vector<std::string> trace;
    std::vector<AudioEvent> sounds;
    std::size_t preparedBeforeHandOver = 0, pendingBeforeHandOver = 0;
};

LaunchRecord launch(int scale, bool prepareTitle) {
    harness::BootOptions options;
    options.runtime = harness::headlessOptions(480 * scale, 320 * scale);
    if (!prepareTitle) {
        // The same scenes, but the title is only built at the hand-over, as it always was.
        scenes::SceneRegistry plain = pellimore::gameScenes();
        const scenes::SceneFactory title = *plain.find("title");
        plain.add("title", title);
        options.scenes = std::move(plain);
    }
    auto boot = bootApp(std::move(options));
    LaunchRecord r;
    auto record = [&] {
        r.frames.push_back(boot->frameHash());
        r.decodes.push_back(boot->rt().images().decodeCount());
    };
    record();
    while (!boot->game().handedOver() || boot->app().scenes().isChangingScene()) {
        if (r.frames.size() == 135) {  // the frame before the hand-over has run
            r.preparedBeforeHandOver = boot->rt().images().prefetchedCount();
            r.pendingBeforeHandOver = boot->rt().images().prefetchPending();
        }
        boot->frames(1);
        record();
    }
    boot->frames(2);
    record();
    EXPECT_EQ(boot->rt().images().prefetchedCount(), 0u) << "let go once the title stands";
    EXPECT_EQ(engine::preparedTextCount(boot->rt()), 0u);
    r.trace = boot->game().trace();
    r.sounds = boot->audioLog();
    return r;
}

TEST(Startup, TitleMadeReadyInTheSplashFramesShowsTheSameFrames) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const LaunchRecord ready = launch(scale, true), plain = launch(scale, false);
        // Frame 135 runs at 4500 ms: the hand-over, which builds the title.
        constexpr std::size_t kHandOver = 135;
        ASSERT_GT(ready.frames.size(), kHandOver + 30);
        // How much of it is decoded by the hand-over depends on the machine's speed (each idle
        // frame works until its deadline); bench_launch_frames counts it. What holds anywhere:
        // the title's pictures are asked for in the splash, and the hand-over and the cross-fade
        // decode no picture but those the splash frames left unfinished.
        EXPECT_GE(ready.preparedBeforeHandOver + ready.pendingBeforeHandOver, 20u);
        EXPECT_LE(ready.decodes[kHandOver] - ready.decodes[kHandOver - 1],
                  ready.pendingBeforeHandOver)
            << "the hand-over frame";
        // (The record ends with the frame that ends the change, which may decode ahead once
        // the fade is drawn, and a record two frames after it.)
        EXPECT_LE(ready.decodes[ready.decodes.size() - 3] - ready.decodes[kHandOver - 1],
                  ready.pendingBeforeHandOver)
            << "the hand-over and the frames of the cross-fade";
        EXPECT_GT(plain.decodes.back(), plain.decodes[kHandOver - 1])
            << "without it, the title's pictures are decoded once its frames come";
        EXPECT_EQ(ready.frames, plain.frames) << "every frame shows the same picture";
        EXPECT_EQ(ready.trace, plain.trace);
        EXPECT_EQ(ready.sounds, plain.sounds) << "the blinks sound at the same moments";
    }
}

TEST(Startup, SplashTimelineFrameByFrame) {
    auto boot = bootApp();
    auto find = [&](const char* name) {
        return std::dynamic_pointer_cast<engine::Image>(boot->find(name));
    };
    auto backdrop = find("splashscreen.jpg");
    auto open = find("splasheyes.png");
    auto closed = find("splasheyesclosed.png");
    auto mouth = find("splashmouth.png");
    ASSERT_TRUE(backdrop && open && closed && mouth);
    // Bottom to top in the start-up root, at their places.
    auto& root = boot->game().root();
    EXPECT_EQ(root.indexOf(*backdrop), 0);
    EXPECT_EQ(root.indexOf(*open), 1);
    EXPECT_EQ(root.indexOf(*closed), 2);
    EXPECT_EQ(root.indexOf(*mouth), 3);
    EXPECT_FLOAT_EQ(backdrop->contentBounds().xMin, -106.5f);
    EXPECT_FLOAT_EQ(backdrop->contentBounds().yMin, -20);
    EXPECT_FLOAT_EQ(backdrop->width(), 693);
    EXPECT_FLOAT_EQ(open->x, 65);
    EXPECT_FLOAT_EQ(open->y, 69);
    EXPECT_FLOAT_EQ(closed->y, 70);
    EXPECT_FLOAT_EQ(mouth->x, 64);
    EXPECT_FLOAT_EQ(mouth->y, 91);

    // Frame n is at n × 1000/30 ms.
    struct Frame {
        int frame;
        float faceAlpha;
        bool eyesClosed;
    };
    const Frame timeline[] = {
        {1, 0, false},         {14, 0, false},         {15, 0, false},  // the fade starts at 500 ms
        {16, 1 / 45.f, false}, {37, 22 / 45.f, false}, {59, 44 / 45.f, false},
        {60, 1, false},                         // 2000 ms: fully in
        {80, 1, false},        {81, 1, true},   // 2700 ms: close
        {83, 1, true},         {84, 1, false},  // 2800 ms: open
        {92, 1, false},        {93, 1, true},   // 3100 ms: close
        {97, 1, true},         {98, 1, false},  // 3250 ms: open (at 3266.7)
        {134, 1, false},
    };
    int at = 0;
    for (const auto& f : timeline) {
        boot->frames(f.frame - at);
        at = f.frame;
        EXPECT_NEAR(mouth->alpha, f.faceAlpha, 1e-4) << "frame " << f.frame;
        EXPECT_NEAR(open->alpha, f.faceAlpha, 1e-4) << "frame " << f.frame;
        EXPECT_EQ(open->isVisible, !f.eyesClosed) << "frame " << f.frame;
        EXPECT_EQ(closed->isVisible, f.eyesClosed) << "frame " << f.frame;
    }
    std::vector<AudioEvent> plays;
    for (const auto& e : boot->audioLog())
        if (e.kind == AudioEvent::Kind::Play) plays.push_back(e);
    ASSERT_EQ(plays.size(), 2u);
    for (const auto& p : plays) EXPECT_EQ(p.file, "splashblink.wav");
    EXPECT_NEAR(plays[0].atMs, 2700, 1e-6);
    EXPECT_NEAR(plays[1].atMs, 3100, 1e-6);

    // The hand-over at 4500 ms: every sound stopped, the pictures gone, the root stays.
    boot->frames(1);
    EXPECT_EQ(boot->audioLog().back().kind, AudioEvent::Kind::StopAll);
    EXPECT_NEAR(boot->audioLog().back().atMs, 4500, 1e-6);
    for (auto& picture : {backdrop, open, closed, mouth}) EXPECT_TRUE(picture->isRemoved());
    EXPECT_EQ(boot->game().splash(), nullptr);
    EXPECT_EQ(boot->game().root().parent(), &boot->stage());
    EXPECT_EQ(boot->game().root().numChildren(), 1u);  // the scene manager's view
}

TEST(Startup, TitleFadesInFromAnEmptyScreen) {
    auto boot = bootApp();
    boot->frames(135);
    auto& scenes = boot->app().scenes();
    EXPECT_TRUE(scenes.isChangingScene());
    EXPECT_TRUE(scenes.isLoaded("title"));
    EXPECT_EQ(scenes.getCurrScene(), "main");
    EXPECT_EQ(scenes.currentView()->numChildren(), 0u);
    EXPECT_FLOAT_EQ(scenes.nextView()->alpha, 0);
    boot->frames(15);
    EXPECT_NEAR(scenes.nextView()->alpha, 0.5f, 1e-4);
    boot->frames(15);
    EXPECT_FALSE(scenes.isChangingScene());
    EXPECT_EQ(scenes.getCurrScene(), "title");
    EXPECT_EQ(scenes.stageTag(boot->game().root()), "main");
}

// The settings box file of a boot.
std::filesystem::path settingsFile(const std::filesystem::path& dir) {
    return dir / "settings.json";
}

TEST(Startup, SettingsDefaultsOverLaunches) {
    harness::TempDir dir;
    const double pickedAfter[] = {1, 2, 3, 4, 5, 5, 5};
    for (int launch = 0; launch < 7; ++launch) {
        auto boot = bootApp({.dataDir = dir.path()});
        auto& box = boot->app().settings();
        EXPECT_EQ(box.number("starcount", -1), 0);
        EXPECT_EQ(box.number("puzzleplace", -1), 100) << "launch " << launch + 1;
        EXPECT_EQ(box.number("pickedad", -1), pickedAfter[launch]) << "launch " << launch + 1;
        EXPECT_EQ(box.number("numberofpieces", -1), 9);
        EXPECT_EQ(box.boolean("backhelp", false), true);
        EXPECT_EQ(box.boolean("outline", false), true);
        EXPECT_EQ(box.number("margin", -1), 40);
        EXPECT_EQ(box.boolean("adsactive3", false), true);
        // What the player and the title change in this run is kept, but the carousel
        // position starts over at every launch.
        box.store("puzzleplace", -340);
        box.store("numberofpieces", 16);
        box.store("outline", false);
        box.store("adsactive3", false);
        ASSERT_TRUE(box.save());
        auto again = bootApp({.dataDir = dir.path()});
        EXPECT_EQ(again->app().settings().number("puzzleplace", -1), 100);
        EXPECT_EQ(again->app().settings().number("numberofpieces", -1), 16);
        EXPECT_EQ(again->app().settings().boolean("outline", true), false);
        EXPECT_EQ(again->app().settings().boolean("adsactive3", true), false);
        again->app().settings().store("numberofpieces", 9);
        again->app().settings().store("outline", true);
        again->app().settings().store("adsactive3", true);
        // The second boot counted a launch too.
        again->app().settings().store("pickedad", pickedAfter[launch]);
        ASSERT_TRUE(again->app().settings().save());
    }
}

// How a damaged settings file is noticed: the shell mends a usable-typed but unusable value
// (with a diagnostic), the box keeps a file it cannot use aside under another name.
enum class Noticed { nothing, mended, keptAside };

struct DamagedCase {
    const char* what;
    const char* file;
    double pieces;
    bool backhelp;
    double margin;
    Noticed noticed;
};

TEST(Startup, DamagedSettingsFallBackWithoutLosingTheRest) {
    const DamagedCase cases[] = {
        {"a piece count that does not exist", R"({"numberofpieces": 7, "backhelp": false})", 9,
         false, 40, Noticed::mended},
        {"a piece count that is text", R"({"numberofpieces": "abc", "backhelp": false})", 9, false,
         40, Noticed::keptAside},
        {"a margin of zero", R"({"margin": 0, "numberofpieces": 20})", 20, true, 40,
         Noticed::mended},
        {"a negative margin", R"({"margin": -5})", 9, true, 40, Noticed::mended},
        {"a margin that is a boolean", R"({"margin": true})", 9, true, 40, Noticed::keptAside},
        {"not JSON", "{\"numberofpieces\": 12,", 9, true, 40, Noticed::keptAside},
        {"binary junk", "\x01\xff\xfe garbage", 9, true, 40, Noticed::keptAside},
        {"an empty file", "", 9, true, 40, Noticed::keptAside},
        {"a JSON list", "[1, 2, 3]", 9, true, 40, Noticed::keptAside},
        {"all fine", R"({"numberofpieces": 24, "backhelp": false, "margin": 30})", 24, false, 30,
         Noticed::nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness::TempDir dir;
        const std::string original(c.file);
        {
            std::ofstream out(settingsFile(dir.path()), std::ios::binary);
            out << original;
        }
        std::vector<std::string> faults;
        auto sink = [&](std::string_view tag, std::string_view message) {
            faults.push_back(std::string(tag) + ": " + std::string(message));
        };
        auto oldSink = shell::setFaultSink(sink);
        std::filesystem::path keptAside;
        {
            auto boot = bootApp({.dataDir = dir.path()});
            auto& box = boot->app().settings();
            EXPECT_EQ(box.number("numberofpieces", -1), c.pieces);
            EXPECT_EQ(box.boolean("backhelp", true), c.backhelp);
            EXPECT_EQ(box.number("margin", -1), c.margin);
            keptAside = box.keptAside();
            boot->toTitle();
        }
        shell::setFaultSink(oldSink);
        EXPECT_EQ(!faults.empty(), c.noticed == Noticed::mended)
            << (faults.empty() ? "" : faults[0]);
        EXPECT_EQ(!keptAside.empty(), c.noticed == Noticed::keptAside);
        if (!keptAside.empty()) {
            // Nothing is lost: the damaged file is still there, byte for byte.
            std::ifstream in(keptAside, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
        }
        // The mended box was saved and reads back clean on the next launch.
        faults.clear();
        oldSink = shell::setFaultSink(sink);
        {
            auto boot = bootApp({.dataDir = dir.path()});
            EXPECT_EQ(boot->app().settings().number("numberofpieces", -1), c.pieces);
            EXPECT_EQ(boot->app().settings().boolean("backhelp", true), c.backhelp);
            EXPECT_TRUE(boot->app().settings().keptAside().empty());
        }
        shell::setFaultSink(oldSink);
        EXPECT_TRUE(faults.empty()) << faults[0];
    }
}

TEST(Startup, LanguageComesFromTheDevice) {
    const std::pair<engine::platform::Locale, const char*> cases[] = {
        {{"fr", "FR"}, "fr"}, {{"zh", "TW"}, "zh-Hant"}, {{"zh", "CN"}, "zh-Hans"},
        {{"pt", "PT"}, "pt"}, {{"xx", ""}, "en"},
    };
    for (const auto& [locale, expected] : cases) {
        auto boot = bootApp({.locales = {locale}});
        EXPECT_EQ(boot->app().language, expected) << locale.identifier();
    }
}

TEST(Startup, EveryRandomSourceIsSeededFromTheClockInSeconds) {
    // The run's numbers, a fire truck's eye blinks and a particle spread.
    auto sequences = [](std::uint64_t seconds) {
        auto boot = bootApp({.seedSeconds = seconds});
        std::vector<int> run, blinks;
        for (int i = 0; i < 20; ++i) run.push_back(boot->rt().random().range(1, 1000000));
        pellimore::Cars& cars = pellimore::cars(boot->rt());
        for (int i = 0; i < 60; ++i) {
            cars.blinkfiretruck();
            blinks.push_back(cars.blinkcount(pellimore::Vehicle::firetruck));
        }
        auto& pe = engine::particles::particles(boot->rt());
        engine::particles::ParticleType spark;
        spark.image = "star.png";
        spark.imageWidth = spark.imageHeight = 32;
        spark.startSpeed = 50;
        spark.speedVariation = 40;
        spark.directionVariation = 360;
        spark.lifeTime = 5000;
        pe.createEmitter("seedtest", 240, 160, 0, false, false);
        pe.defineType("SeedSpark", spark);
        pe.attach("seedtest", "SeedSpark", 30, 1000, 0);
        pe.start("seedtest", true);
        for (int i = 0; i < 3; ++i) pe.update(1000.0 / 30);
        std::vector<float> spread;
        pe.forEachParticle("seedtest", [&](const engine::particles::ParticleState& p) {
            spread.push_back(p.x);
            spread.push_back(p.y);
        });
        pe.clearAll();
        return std::tuple(run, blinks, spread);
    };
    const auto [runA, blinksA, spreadA] = sequences(1234);
    const auto [runB, blinksB, spreadB] = sequences(1234);
    const auto [runC, blinksC, spreadC] = sequences(1235);
    ASSERT_FALSE(spreadA.empty());
    EXPECT_EQ(runA, runB);
    EXPECT_EQ(blinksA, blinksB);
    EXPECT_EQ(spreadA, spreadB);
    EXPECT_NE(runA, runC);
    EXPECT_NE(blinksA, blinksC) << "another launch blinks otherwise";
    EXPECT_NE(spreadA, spreadC);
}

}  // namespace
