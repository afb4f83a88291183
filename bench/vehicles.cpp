// Vehicle rigs and snow: the cost of making all ten rigs and drawing their
// first animated frame (what a reward scene pays at set-up), the cost of one
// steady animated frame, and snow at full rate. Headless, 960 x 640, scale 2.
#include <benchmark/benchmark.h>

#include "engine/display/group.h"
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

}  // namespace

BENCHMARK_MAIN();
