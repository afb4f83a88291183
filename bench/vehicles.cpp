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

namespace {

using pellimore::Cars;
using pellimore::VehicleOperations;

struct Placement {
    std::string_view vehicle;
    float x, y, scale;
};
const Placement kLineUp[] = {
    {"firetruck", 85, 62, 0.45f}, {"policecar", 232, 58, 0.55f},   {"purplecar", 385, 58, 0.45f},
    {"redvw", 82, 150, 0.45f},    {"yellowvw", 232, 150, 0.45f},   {"tealcar", 385, 152, 0.45f},
    {"tractor", 62, 252, 0.5f},   {"yellowplane", 188, 250, 0.4f}, {"redplane", 322, 250, 0.4f},
    {"penguin", 436, 252, 0.45f},
};

engine::GroupPtr makeAll(harness::Harness& h, Cars& c) {
    auto scene = engine::Group::create();
    h.stage().insert(scene);
    for (const Placement& p : kLineUp) {
        auto g = engine::Group::create();
        scene->insert(g);
        c.operations(p.vehicle)->make(p.scale, g, false, false, "smoke1");
        g->x = p.x;
        g->y = p.y;
        g->isVisible = true;
    }
    c.firetrucksiren();
    c.policecarsiren();
    return scene;
}

void animate(Cars& c) {
    for (const VehicleOperations& ops : c.operationTable()) {
        if (ops.rotate) ops.rotate(6);
        ops.blink();
    }
}

// A scene's set-up of ten rigs (sheets and wheel images decoded afresh, as
// after the previous scene dropped them) and its first animated frame.
void MakeTenRigsAndOneFrame(benchmark::State& state) {
    harness::Harness h(harness::headlessOptions(960, 640, 2));
    Cars& c = pellimore::cars(h.rt());
    for (auto _ : state) {
        auto scene = makeAll(h, c);
        animate(c);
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
        animate(c);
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
