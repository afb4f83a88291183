// The shell's costs: from nothing to the first drawn splash frame (runtime, start-up module,
// splash pictures, first present; headless software renderer), and one scene change.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "game/scene_table.h"
#include "game/scenes/registry.h"
#include "game/shell/startup.h"
#include "support/app_boot.h"

namespace {

void BM_LaunchToFirstFrame(benchmark::State& state) {
    std::unique_ptr<harness::TempDir> dir;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<shell::Game> game;
    for (auto _ : state) {
        state.PauseTiming();  // the previous run's tear-down is not part of a launch
        game.reset();
        runtime.reset();
        dir = std::make_unique<harness::TempDir>();
        state.ResumeTiming();
        auto options = harness::headlessOptions(960, 640);
        options.dataDir = dir->path();
        runtime = engine::Runtime::create(options);
        shell::StartupConfig config;
        config.app.scenes = pellimore::gameScenes();
        config.seedSeconds = 1;
        game = std::make_unique<shell::Game>(*runtime, std::move(config));
        runtime->step();
    }
    game.reset();
    runtime.reset();
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

// A scene with a screenful of objects, like a light title.
class BusyScene : public scenes::SceneModule {
  public:
    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams&) override {
        auto g = engine::Group::create();
        for (int i = 0; i < 100; ++i) {
            auto r = engine::Rect::create(float(i % 10) * 48, float(i / 10) * 32, 40, 28);
            r->fill = {0.2f + 0.008f * float(i), 0.6f, 0.9f, 1};
            g->insert(r);
        }
        return g;
    }
};

harness::BootOptions busyBoot() {
    harness::BootOptions o;
    scenes::SceneRegistry r;
    r.add("title", scenes::factoryOf<BusyScene>());
    r.add("other", scenes::factoryOf<BusyScene>());
    o.scenes = std::move(r);
    return o;
}

// The request itself: load the module, build the scene, the two stage sweeps.
void BM_ChangeSceneRequest(benchmark::State& state) {
    auto boot = harness::bootApp(busyBoot());
    boot->toTitle();
    auto& scenes = boot->app().scenes();
    bool toOther = true;
    for (auto _ : state) {
        scenes.changeScene(toOther ? "other" : "title", "");
        state.PauseTiming();
        boot->settle();
        toOther = !toOther;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeSceneRequest)->Unit(benchmark::kMicrosecond);

// A whole cross-fade: the request and the 30 frames it runs, drawn, to its completion.
void BM_CrossfadeWithFrames(benchmark::State& state) {
    auto boot = harness::bootApp(busyBoot());
    boot->toTitle();
    auto& scenes = boot->app().scenes();
    bool toOther = true;
    for (auto _ : state) {
        scenes.changeScene(toOther ? "other" : "title", "crossfade");
        boot->settle();
        toOther = !toOther;
    }
}
BENCHMARK(BM_CrossfadeWithFrames)->Unit(benchmark::kMillisecond);

// The game's own scenes: the request of a change between the title and the parents' page (their
// modules load and build with their pictures and texts).
void BM_ChangeSceneRequestRealScenes(benchmark::State& state) {
    auto boot = harness::bootApp();
    boot->toTitle();
    if (boot->alert()) boot->pressAlert(3);
    auto& scenes = boot->app().scenes();
    bool toCredits = true;
    for (auto _ : state) {
        scenes.changeScene(toCredits ? "credits2" : "title", "crossfade");
        state.PauseTiming();
        boot->settle();
        toCredits = !toCredits;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeSceneRequestRealScenes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
