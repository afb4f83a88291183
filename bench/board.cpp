// The puzzle scene's costs: building it at 24 pieces with the 4x pictures
// (masked pieces composed on their first draw), one frame while a piece is
// dragged, and one reward frame with twenty stars and a confetti burst.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/particles/particle_engine.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;

BoardOptions options(int pieces, double contentScale) {
    BoardOptions o;
    o.pieces = pieces;
    o.contentScale = contentScale;
    o.windowWidth = static_cast<int>(480 * contentScale);
    o.windowHeight = static_cast<int>(320 * contentScale);
    return o;
}

void BM_SetUp24PiecesAt4x(benchmark::State& state) {
    BoardFixture f(options(24, 4));
    double buildMs = 0, firstFrameMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f.rebuild();
        const auto t1 = std::chrono::steady_clock::now();
        f.h().frames(1);  // the first draw composes every dealt piece with its mask
        const auto t2 = std::chrono::steady_clock::now();
        buildMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        firstFrameMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["build_ms"] = buildMs / double(state.iterations());
    state.counters["first_frame_ms"] = firstFrameMs / double(state.iterations());
}
BENCHMARK(BM_SetUp24PiecesAt4x)->Unit(benchmark::kMillisecond);

void BM_DragFrame(benchmark::State& state) {
    BoardFixture f(options(24, state.range(0)));
    const int k = f.trayPieces().front();
    const engine::Point g = f.grabPoint(k);
    f.h().touchDown(1, g.x, g.y);
    f.h().frames(6);  // grown to full size
    int i = 0;
    for (auto _ : state) {
        ++i;
        f.h().touchMove(1, 150.0f + float(i % 100), 160.0f + float(i % 37));
        f.h().frames(1);
    }
}
BENCHMARK(BM_DragFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_RewardFrame(benchmark::State& state) {
    BoardOptions o = options(9, 2);
    o.realParticles = true;
    BoardFixture f(std::move(o));
    f.solve();
    // Wait for all twenty stars, then burst one on screen.
    for (int i = 0; i < 1200 && f.scene().stars().size() < 20; ++i) f.h().frames(1);
    for (auto& s : f.scene().stars()) s->y = 100;  // keep them on screen
    const auto& star = f.scene().stars().front();
    f.h().tap(star->x, star->y, 3);
    for (auto _ : state) {
        f.h().frames(1);
        state.PauseTiming();
        for (auto& s : f.scene().stars())
            if (s->y > 340) s->y = -20;  // stars fall on for good; keep twenty in view
        state.ResumeTiming();
    }
    state.counters["stars"] = double(f.scene().stars().size());
    state.counters["particles"] = double(engine::particles::particles(f.h().rt()).liveCount());
}
BENCHMARK(BM_RewardFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
