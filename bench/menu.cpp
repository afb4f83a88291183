// One title frame while a finger glides the carousel: input, the title's frame listeners (the
// hold gate count and the layer-order check), the twelve thumbnails moving, and the draw.
#include <benchmark/benchmark.h>

#include "support/app_boot.h"

namespace {

void glide(benchmark::State& state, int windowWidth, int windowHeight) {
    harness::BootOptions options;
    options.runtime = harness::headlessOptions(windowWidth, windowHeight);
    auto app = harness::bootApp(std::move(options));
    app->toTitle();
    auto first = app->find("thumbnail1");
    float x = 300, step = -6;
    app->touchDown(0, x, 161);  // on thumbnail 2: the carousel follows the finger
    app->frames(1);
    for (auto _ : state) {
        // Turn before a limit, so that every frame moves all twelve thumbnails.
        if (first->x + step <= -1800 || first->x + step >= 99) step = -step;
        x += step;
        app->touchMove(0, x, 161);
        app->frames(1);
    }
    app->touchUp(0, x, 161);
    app->frames(1);
}

void BM_TitleGlideFrame_1x(benchmark::State& state) {
    glide(state, 480, 320);
}
void BM_TitleGlideFrame_2x(benchmark::State& state) {
    glide(state, 960, 640);
}
BENCHMARK(BM_TitleGlideFrame_1x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleGlideFrame_2x)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
