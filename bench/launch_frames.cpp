// Every frame from launch to the settled title, headless on the software renderer, at content
// scale 1, 2 and 4: the longest frame in CPU time and where it fell (virtual ms). The launch
// itself (runtime, start-up module, first present) is frame 0, reported apart as `launch_ms`.
// What the splash frames made ready of the title by the hand-over, in the time their idle work
// had on this machine: pictures decoded (`ready_pictures`) and still queued (`pending_pictures`),
// texts laid out (`ready_texts`), each the median over the launches.
// PELLIMORE_FRAME_DUMP=FILE appends every frame: scale, index, virtual ms, CPU ms. The title is
// settled once its cross-fade has completed and nothing has been drawn for a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/display/image_cache.h"
#include "engine/display/text.h"
#include "game/scene_table.h"
#include "game/shell/startup.h"
#include "support/app_boot.h"

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_LaunchToSettledTitle(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    // Per launch: its longest frame and that frame's virtual time.
    std::vector<std::pair<double, double>> launches;
    // Per launch, just before the hand-over: pictures decoded, pictures queued, texts laid out.
    std::vector<double> readyPictures, pendingPictures, readyTexts;
    double handOverFrame = 0, frames = 0, total = 0, launch = 0;
    for (auto _ : state) {
        harness::TempDir dir;
        auto options = harness::headlessOptions(480 * scale, 320 * scale);
        options.dataDir = dir.path();
        double start = cpuMs();
        auto runtime = engine::Runtime::create(options);
        shell::StartupConfig config;
        config.app.scenes = pellimore::gameScenes();
        config.seedSeconds = 1;
        shell::Game game(*runtime, std::move(config));
        std::vector<double> frame{cpuMs() - start};
        std::vector<double> atMs{0};
        int still = 0;
        double handOver = -1;
        while (still < 30 && frame.size() < 600) {
            const auto drawn = runtime->drawnFrames();
            const bool wasHandedOver = game.handedOver();
            const auto ready = runtime->images().prefetchedCount();
            const auto pending = runtime->images().prefetchPending();
            const auto texts = engine::preparedTextCount(*runtime);
            start = cpuMs();
            runtime->step();
            frame.push_back(cpuMs() - start);
            atMs.push_back(runtime->clock().now());
            if (!wasHandedOver && game.handedOver()) {
                handOver = double(frame.size() - 1);
                readyPictures.push_back(double(ready));
                pendingPictures.push_back(double(pending));
                readyTexts.push_back(double(texts));
            }
            const bool settled = game.handedOver() && !game.app().scenes().isChangingScene();
            still = settled && runtime->drawnFrames() == drawn ? still + 1 : 0;
        }
        const auto worst = std::max_element(frame.begin() + 1, frame.end());
        launch += frame[0];
        launches.emplace_back(*worst, atMs[static_cast<std::size_t>(worst - frame.begin())]);
        if (const char* dump = std::getenv("PELLIMORE_FRAME_DUMP")) {
            std::FILE* f = std::fopen(dump, "a");
            for (std::size_t i = 0; f && i < frame.size(); ++i)
                std::fprintf(f, "%d %zu %.0f %.3f\n", scale, i, atMs[i], frame[i]);
            if (f) std::fclose(f);
        }
        handOverFrame = handOver;
        frames = double(frame.size() - 1);
        for (std::size_t i = 1; i < frame.size(); ++i) total += frame[i];
    }
    // The median launch by its longest frame.
    std::sort(launches.begin(), launches.end());
    const auto& median = launches[launches.size() / 2];
    state.counters["longest_ms"] = median.first;
    state.counters["longest_at_ms"] = median.second;
    state.counters["worst_launch_ms"] = launches.back().first;
    state.counters["launch_ms"] = launch / double(state.iterations());
    state.counters["handover_frame"] = handOverFrame;
    auto medianOf = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? -1.0 : v[v.size() / 2];
    };
    state.counters["ready_pictures"] = medianOf(readyPictures);
    state.counters["pending_pictures"] = medianOf(pendingPictures);
    state.counters["ready_texts"] = medianOf(readyTexts);
    state.counters["frames"] = frames;
    state.counters["mean_ms"] = total / (frames * double(state.iterations()));
}
BENCHMARK(BM_LaunchToSettledTitle)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
