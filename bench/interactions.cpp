// The longest frame of each thing a child or a parent does, driven headless through the real
// scenes at content scale 1, 2 and 4: the settings panel (opened, each piece count, the help and
// outline switched, closed), the carousel dragged, the Parents hold, the parents' page and its
// links, the exit alert and the rating request, a puzzle left by the back key in play (through
// the fade back to the title), each puzzle played through to its reward scene (horn, siren or
// drive button pressed), the tray shuffled at 24 pieces. Every frame the
// interaction runs is timed whole (update, draw, present and the idle work after it), in wall
// time, since pictures are decoded side by side on worker threads. Set-ups and cross-fades
// between scenes are not counted here (bench_game BM_PuzzleSetup, BM_Crossfade).
//
// Counters: `longest_ms` (wall), `longest_at` (its frame, counted from the interaction's start),
// `longest_cpu_ms` (the process CPU time of the frame with the most), `frames`.
// PELLIMORE_FRAME_DUMP=FILE appends every timed frame: name, scale, index, wall ms, CPU ms, and
// the frame's start in seconds of CLOCK_MONOTONIC (for `perf record -k CLOCK_MONOTONIC` and
// `perf report --time START,END`, to profile one frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/box.h"
#include "game/scenes/scene_manager.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times every frame the harness runs while `on`.
class FrameTimes {
  public:
    explicit FrameTimes(harness::Harness& h) : h_(h) {
        h.beforeFrame = [this] {
            wallStart_ = std::chrono::steady_clock::now();
            cpuStart_ = cpuMs();
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            monoStart_ = double(t.tv_sec) + double(t.tv_nsec) / 1e9;
        };
        h.afterFrame = [this] {
            if (!on) return;
            const std::chrono::duration<double, std::milli> d =
                std::chrono::steady_clock::now() - wallStart_;
            wall.push_back(d.count());
            cpu.push_back(cpuMs() - cpuStart_);
            started.push_back(monoStart_);
        };
    }
    ~FrameTimes() { h_.beforeFrame = h_.afterFrame = nullptr; }

    bool on = false;
    std::vector<double> wall, cpu, started;

  private:
    harness::Harness& h_;
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_ = 0;
    double monoStart_ = 0;
};

struct Boot {
    shell::Flavour flavour = shell::Flavour::googleapp;
    int pieces = 9;
    // "rating.data" as the launch finds it ("2": this launch asks for a rating); empty: none.
    std::string rating{};
    bool toTitle = true;
};

// One interaction: what is done untimed before it (from the settled title), and what is timed.
struct Interaction {
    std::string name;
    Boot boot;
    std::function<void(harness::BootedApp&)> before;
    std::function<void(harness::BootedApp&)> act;
};

// Places on the title with the banner on, and on the settings panel.
constexpr float kSettingsX = 35, kSettingsY = 270;  // also the Save arrow
constexpr float kParentsX = 400, kParentsY = 278;
constexpr float kSampleY = 150;
constexpr float kPieceSampleX = 83, kBackgroundSampleX = 240, kOutlineSampleX = 397;
// The reward scene's two buttons (the drive button in a drive scene stands at the siren's place).
constexpr float kHornX = 133, kSirenX = 443, kButtonY = 30;
constexpr float kShuffleX = 43, kShuffleY = 306;

void openPanel(harness::BootedApp& app) {
    app.tap(kSettingsX, kSettingsY);
    app.frames(25);  // the 600 ms fade
}

// The title built again with these settings (as after a visit to the parents' page).
void titleWith(harness::BootedApp& app, bool backhelp, bool outline) {
    app.app().settings().store("backhelp", backhelp);
    app.app().settings().store("outline", outline);
    app.enter("credits2");
    app.enter("title");
    app.frames(60);
}

// A finger across the carousel, there and most of the way back, a frame a step: released far
// from its press, so nothing opens.
void dragCarousel(harness::BootedApp& app, float y) {
    std::vector<engine::Point> path;
    for (int i = 0; i <= 30; ++i) path.push_back({420.f - 12.f * float(i), y});
    for (int i = 0; i <= 20; ++i) path.push_back({60.f + 12.f * float(i), y});
    app.drag(path);
    app.frames(10);
}

void playPuzzle(harness::BootedApp& app, int pieces) {
    harness::solveOnScreen(app, pieces);
    app.frames(40);  // the reward's buttons have faded in
    app.tap(kHornX, kButtonY);
    app.frames(30);
    app.hold(kSirenX, kButtonY, 120);  // the siren, or the drive held
    app.frames(90);
}

std::vector<Interaction> interactions() {
    std::vector<Interaction> list = {
        {"settings_open", {}, {}, openPanel},
        {"settings_piece_counts",
         {},
         openPanel,
         [](harness::BootedApp& app) {
             for (int i = 0; i < 5; ++i) {
                 app.tap(kPieceSampleX, kSampleY);
                 app.frames(3);
             }
         }},
        {"settings_help_outline_switched",
         {},
         openPanel,
         [](harness::BootedApp& app) {
             for (float x :
                  {kBackgroundSampleX, kBackgroundSampleX, kOutlineSampleX, kOutlineSampleX}) {
                 app.tap(x, kSampleY);
                 app.frames(3);
             }
         }},
        {"settings_help_outline_first_shown",
         {},
         [](harness::BootedApp& app) {
             titleWith(app, false, false);
             openPanel(app);
         },
         [](harness::BootedApp& app) {
             for (float x : {kBackgroundSampleX, kOutlineSampleX}) {
                 app.tap(x, kSampleY);
                 app.frames(3);
             }
         }},
        {"settings_saved",
         {},
         openPanel,
         [](harness::BootedApp& app) {
             app.tap(kSettingsX, kSettingsY);
             app.frames(25);
         }},
        {"carousel_dragged",
         {},
         {},
         [](harness::BootedApp& app) {
             dragCarousel(app, 40);   // the background: 1.25 times the finger
             dragCarousel(app, 161);  // a thumbnail
         }},
        {"parents_held",  // one frame short of the gate, then let go
         {},
         {},
         [](harness::BootedApp& app) {
             app.hold(kParentsX, kParentsY, 99);
             app.frames(20);
         }},
        {"parents_page_links",
         {},
         [](harness::BootedApp& app) { app.enter("credits2"); },
         [](harness::BootedApp& app) {
             const float tf = float(app.app().textfactor);
             for (engine::Point p : {engine::Point{253, 80 + tf}, engine::Point{243, 220},
                                     engine::Point{245, 130 + tf}, engine::Point{245, 169 + tf}}) {
                 app.tap(p.x, p.y);
                 app.frames(5);
             }
         }},
        {"parents_page_tiles",
         {shell::Flavour::nookapp},
         [](harness::BootedApp& app) { app.enter("credits2"); },
         [](harness::BootedApp& app) {
             app.tap(245, 130 + float(app.app().textfactor));
             app.frames(25);
         }},
        {"exit_alert",
         {},
         {},
         [](harness::BootedApp& app) {
             app.back();
             app.frames(20);
             app.pressAlert(1);  // "NO"
             app.frames(20);
         }},
        {"puzzle_left_by_back_key",  // in play, the title's pictures gone: to the settled title
         {},
         [](harness::BootedApp& app) {
             app.enter("puzzle1");
             app.frames(60);  // the title's module is cleaned up
         },
         [](harness::BootedApp& app) {
             app.back();
             for (int i = 0; i < 30 && !app.app().scenes().isChangingScene(); ++i) app.frames(1);
             app.settle();
             app.frames(10);
         }},
        {"rating_request",  // from launch, under the alert, to its answer
         {.rating = "2", .toTitle = false},
         {},
         [](harness::BootedApp& app) {
             app.toTitle();
             app.frames(60);
             app.pressAlert(2);  // "Remind Me Later"
             app.frames(20);
         }},
        {"tray_shuffled_24",
         {.pieces = 24},
         [](harness::BootedApp& app) { app.enter("puzzle1"); },
         [](harness::BootedApp& app) {
             for (int i = 0; i < 3; ++i) {
                 app.tap(kShuffleX, kShuffleY);
                 app.frames(20);
             }
             playPuzzle(app, 24);
         }},
    };
    for (int n = 1; n <= 12; ++n)
        list.push_back({"puzzle" + std::to_string(n) + "_played",
                        {},
                        [n](harness::BootedApp& app) { app.enter("puzzle" + std::to_string(n)); },
                        [](harness::BootedApp& app) { playPuzzle(app, 9); }});
    return list;
}

std::unique_ptr<harness::BootedApp> boot(const Boot& b, int scale, harness::TempDir& dir) {
    harness::BootOptions o;
    o.flavour = b.flavour;
    o.runtime = harness::headlessOptions(480 * scale, 320 * scale);
    o.dataDir = dir.path();
    if (!b.rating.empty()) std::ofstream(dir / "rating.data") << b.rating;
    auto app = harness::bootApp(std::move(o));
    app->app().settings().store("numberofpieces", static_cast<double>(b.pieces));
    if (b.toTitle) {
        app->toTitle();
        app->frames(60);  // the banner's fade is over
    }
    return app;
}

void run(benchmark::State& state, const Interaction& it) {
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        harness::TempDir dir;
        auto app = boot(it.boot, scale, dir);
        if (it.before) it.before(*app);
        // Timed from here: idle frames right after a change (decoding ahead) count too.
        if (it.boot.toTitle) app->settle();
        auto timed = std::make_unique<FrameTimes>(*app);
        FrameTimes& times = *timed;
        times.on = true;
        state.ResumeTiming();
        it.act(*app);
        state.PauseTiming();
        times.on = false;
        if (times.wall.empty()) {
            state.SkipWithError("no frame ran");
            return;
        }
        const auto worst = std::max_element(times.wall.begin(), times.wall.end());
        state.counters["longest_ms"] = *worst;
        state.counters["longest_at"] = double(worst - times.wall.begin());
        state.counters["longest_cpu_ms"] = *std::max_element(times.cpu.begin(), times.cpu.end());
        state.counters["frames"] = double(times.wall.size());
        if (const char* dump = std::getenv("PELLIMORE_FRAME_DUMP")) {
            if (std::FILE* f = std::fopen(dump, "a")) {
                for (std::size_t i = 0; i < times.wall.size(); ++i)
                    std::fprintf(f, "%s %d %zu %.3f %.3f %.6f\n", it.name.c_str(), scale, i,
                                 times.wall[i], times.cpu[i], times.started[i]);
                std::fclose(f);
            }
        }
        timed.reset();
        app.reset();
        state.ResumeTiming();
    }
}

const bool registered = [] {
    static const std::vector<Interaction> list = interactions();
    for (const Interaction& it : list)
        benchmark::RegisterBenchmark(("Longest/" + it.name).c_str(),
                                     [&it](benchmark::State& s) { run(s, it); })
            ->Arg(1)
            ->Arg(2)
            ->Arg(4)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
