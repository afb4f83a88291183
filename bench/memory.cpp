// Resident memory of the real game, headless on the software renderer: on the title standing
// still, after 1, 5 and 30 round trips title <-> puzzle (each trip the next of the twelve
// puzzles, left by the back key), and the peak over a play-through of all twelve puzzles to their
// reward scenes. Each benchmark runs once; the figures are counters in MiB (VmRSS, VmHWM of
// /proc/self).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/storage/box.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

constexpr int kPuzzles = 12;
constexpr int kPieces = 9;

double statusMiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(status, line))
        if (line.rfind(k, 0) == 0) return std::atof(line.c_str() + k.size()) / 1024.0;
    return 0;
}
double rssMiB() {
    return statusMiB("VmRSS:");
}
// What the program still holds from malloc (small blocks in the heap and mapped large ones):
// RSS above it is freed memory the allocator keeps, libraries and the renderer's buffers.
double mallocInUseMiB() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}
double peakMiB() {
    return statusMiB("VmHWM:");
}

// The peak so far is set back to the present RSS, so that each benchmark sees its own.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::unique_ptr<harness::BootedApp> boot(int scale) {
    harness::BootOptions o;
    o.runtime = harness::headlessOptions(480 * scale, 320 * scale);
    auto app = harness::bootApp(std::move(o));
    app->toTitle();
    app->app().settings().store("numberofpieces", static_cast<double>(kPieces));
    return app;
}

// Back to the title as a child goes there: the back key, the scene's leave delay, the fade.
void backToTitle(harness::BootedApp& app) {
    app.back();
    app.frames(60);
    app.settle();
    app.frames(30);  // the left puzzle is gone
}

void BM_TitleRss(benchmark::State& state) {
    for (auto _ : state) {
        auto app = boot(static_cast<int>(state.range(0)));
        app->frames(60);  // the banner's fade is over
        state.counters["rss_mib"] = rssMiB();
    }
}
BENCHMARK(BM_TitleRss)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RoundTripsRss(benchmark::State& state) {
    for (auto _ : state) {
        auto app = boot(static_cast<int>(state.range(0)));
        app->frames(60);
        state.counters["title_mib"] = rssMiB();
        state.counters["malloc_title_mib"] = mallocInUseMiB();
        for (int trip = 1; trip <= 30; ++trip) {
            app->enter("puzzle" + std::to_string((trip - 1) % kPuzzles + 1));
            app->frames(30);
            backToTitle(*app);
            if (trip == 1 || trip == 5 || trip == 30) {
                state.counters["after_" + std::to_string(trip) + "_mib"] = rssMiB();
                state.counters["malloc_" + std::to_string(trip) + "_mib"] = mallocInUseMiB();
            }
        }
    }
}
BENCHMARK(BM_RoundTripsRss)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlayThroughPeak(benchmark::State& state) {
    for (auto _ : state) {
        resetPeak();
        auto app = boot(static_cast<int>(state.range(0)));
        for (int n = 1; n <= kPuzzles; ++n) {
            app->enter("puzzle" + std::to_string(n));
            harness::solveOnScreen(*app, kPieces);
            app->frames(150);  // the reward scene runs
            backToTitle(*app);
        }
        state.counters["peak_mib"] = peakMiB();
        state.counters["title_after_mib"] = rssMiB();
        state.counters["malloc_title_after_mib"] = mallocInUseMiB();
    }
}
BENCHMARK(BM_PlayThroughPeak)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

// The cost of decoding images when they are first shown: the longest frame, in wall time,
// from the last piece's drop to 40 frames later, while the finished picture turns into the reward
// scene (cover, vehicles and buttons shown for the first time).
void BM_CompletionLongestFrame(benchmark::State& state) {
    const int puzzle = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto app = boot(scale);
        app->enter("puzzle" + std::to_string(puzzle));
        bool timing = false;
        double longest = 0;
        std::chrono::steady_clock::time_point start;
        auto began = app->rt().addFrameHook(engine::FramePhase::BeforeInput,
                                            [&] { start = std::chrono::steady_clock::now(); });
        auto ended = app->rt().addFrameHook(engine::FramePhase::AfterDraw, [&] {
            if (!timing) return;
            const std::chrono::duration<double, std::milli> d =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, d.count());
        });
        harness::solveOnScreen(*app, kPieces, [&] { timing = true; });
        app->frames(40);
        state.counters["longest_ms"] = longest;
    }
}
BENCHMARK(BM_CompletionLongestFrame)
    ->Args({1, 2})
    ->Args({4, 2})
    ->Args({12, 2})
    ->Args({1, 4})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
