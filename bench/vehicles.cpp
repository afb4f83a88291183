// Vehicle rigs and snow: the cost of making all ten rigs and drawing their
// first animated frame (what a reward scene pays at set-up), the cost of one
// steady animated frame, and snow at full rate. Headless, 960 x 640, scale 2.
#include <benchmark/benchmark.h>

#include "engine/display/group.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "game/effects/particletime.h"
#include "game/vehicles/cars.h"
#include "support/harness.h"
#include "support/vehicle_lineup.h"

namespace {

using pellimore::Cars;
using pellimore::VehicleOperations;

engine::GroupPtr makeAll(harness::Harness& h, Cars& c) {
    auto scene = engine::Group::create();
    h.stage().insert(scene);
    harness::makeRigLineUp(c, *scene);
    return scene;
}

// A scene's set-up of ten rigs (sheets and wheel images decoded afresh, as
// after the previous scene dropped them) and its first animated frame.
void MakeTenRigsAndOneFrame(benchmark::State& state) {
    harness::Harness h(harness::headlessOptions(960, 640, 2));
    Cars& c = pellimore::cars(h.rt());
    for (auto _ : state) {
        auto scene = makeAll(h, c);
        harness::animateRigs(c);
        h.frames(1);
        state.PauseTiming();
        scene->removeSelf();
        scene.reset();
        for (const VehicleOperations& ops : c.operationTable()) ops.cleanup();
        h.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(MakeTenRigsAndOneFrame)->Unit(benchmark::kMillisecond);

// One reward frame of ten shown rigs: turn, blink, flash, draw.
void AnimatedFrameTenRigs(benchmark::State& state) {
    harness::Harness h(harness::headlessOptions(960, 640, 2));
    Cars& c = pellimore::cars(h.rt());
    auto scene = makeAll(h, c);
    for (auto _ : state) {
        harness::animateRigs(c);
        h.frames(1);
    }
}
BENCHMARK(AnimatedFrameTenRigs)->Unit(benchmark::kMillisecond);

// Snow at full rate: "E5" started over a 480 x 320 scene, 300 frames of
// update + draw per iteration (the flakes build up to their steady count of
// about 100 flakes and 8 mist puffs within the first 4 s).
void SnowFullRate300Frames(benchmark::State& state) {
    harness::Harness h(harness::headlessOptions(static_cast<int>(state.range(0)),
                                                static_cast<int>(state.range(0)) * 2 / 3,
                                                state.range(0) / 480.0));
    auto& pe = engine::particles::particles(h.rt());
    auto updater = h.rt().frameListeners().add([&pe](const engine::FrameEvent&) { pe.update(); });
    for (auto _ : state) {
        state.PauseTiming();
        pe.clearAll();
        pellimore::particletime::makesnow(h.rt(), "E5", false);
        auto view = pe.view("E5");
        h.stage().insert(view);
        pe.start("E5");
        state.ResumeTiming();
        h.frames(300);
        state.PauseTiming();
        state.counters["live"] = static_cast<double>(pe.liveCount("E5"));
        view->removeSelf();
        state.ResumeTiming();
    }
}
BENCHMARK(SnowFullRate300Frames)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
