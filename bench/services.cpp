// Costs of the engine services in a frame: 2,000 live particles updated and
// drawn at two pixels per point, and a 40-character text line rendered the
// first time and then drawn from its cache. An empty frame is the baseline.
#include <benchmark/benchmark.h>

#include "engine/display/text.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "support/harness.h"

namespace {

constexpr const char* kLine = "Visit our website for support and ideas!";  // 40 characters

// The window is 960 by 640 pixels, twice the 480 by 320 points the scenes are laid out in. The
// directory's path goes ahead of the default asset paths, so a picture a benchmark writes there
// can be named by its bare file name. Callers declare the directory before the harness, so that it
// is destroyed after it.
engine::RuntimeOptions atScale2(const harness::TempDir& dir) {
    auto o = harness::headlessOptions(960, 640);
    o.assetPaths.insert(o.assetPaths.begin(), dir.path());
    return o;
}

void EmptyFrameAtScale2(benchmark::State& state) {
    harness::TempDir dir;
    harness::Harness h(atScale2(dir));
    for (auto _ : state) h.rt().step();
}
BENCHMARK(EmptyFrameAtScale2)->Unit(benchmark::kMillisecond);

void Particles2000UpdateAndDraw(benchmark::State& state) {
    harness::TempDir dir;
    // A round spot whose alpha falls with the squared distance from the centre: at pixel (7, 7) it
    // is 1 - 0.5 / 64, about 0.99, and at a corner 1 - 112.5 / 64 is negative and held at 0.
    harness::writePng(dir / "spark.png", 16, 16, [](int x, int y) {
        const float dx = x - 7.5f, dy = y - 7.5f;
        const float a = std::max(0.0f, 1 - (dx * dx + dy * dy) / 64);
        return engine::Color{1, 0.8f, 0.3f, a};
    });
    harness::Harness h(atScale2(dir));
    auto& particles = engine::particles::particles(h.rt());
    engine::particles::ParticleType t;
    t.image = "spark.png";
    // 8 points at two pixels per point match the picture's 16 pixels, so it is drawn one to one.
    t.imageWidth = t.imageHeight = 8;
    t.startSpeed = 40;
    t.speedVariation = 40;
    t.directionVariation = 360;
    t.rotationVariation = 360;
    t.spinSpeed = 90;
    // Long enough that no particle expires during the run, which keeps the load the same in every
    // timed frame.
    t.lifeTime = 1e9f;
    t.blend = engine::particles::BlendMode::Additive;
    particles.defineType("spark", t);
    particles.createEmitter("E", 240, 160, 0, false, false);
    particles.attach("E", "spark", 2000, 1000, 0);
    particles.start("E", /*burst=*/true);
    h.stage().insert(particles.view("E"));
    // The update runs as a frame listener, so each timed step() covers both moving and drawing the
    // particles.
    auto c = h.rt().frameListeners().add([&](const engine::FrameEvent&) { particles.update(); });
    // This untimed step takes the first-frame costs and lets the burst come out before the count
    // is checked.
    h.rt().step();
    if (particles.liveCount() != 2000) state.SkipWithError("expected 2000 live particles");
    for (auto _ : state) h.rt().step();
    state.counters["live"] = static_cast<double>(particles.liveCount());
}
BENCHMARK(Particles2000UpdateAndDraw)->Unit(benchmark::kMillisecond);

void TextFirstRender(benchmark::State& state) {
    harness::TempDir dir;
    harness::Harness h(atScale2(dir));
    h.rt().step();
    int n = 0;
    // 36 characters of the line plus a number from 1000 to 9999 keep the length at 40; strings
    // repeat only after 9000 iterations.
    for (auto _ : state) {
        // A new string each time, so nothing is reused but the font system.
        auto text = engine::Text::create(
            h.rt(), std::string(kLine).substr(0, 36) + std::to_string(1000 + n++ % 9000),
            "PrintBold", 16);
        h.stage().insert(text);
        h.rt().step();
        // Removed within the timed loop, so the stage holds one text per frame however many
        // iterations run.
        text->removeSelf();
    }
}
BENCHMARK(TextFirstRender)->Unit(benchmark::kMillisecond);

void TextCachedDraw(benchmark::State& state) {
    harness::TempDir dir;
    harness::Harness h(atScale2(dir));
    auto text = engine::Text::create(h.rt(), kLine, "PrintBold", 16);
    text->x = 240;
    text->y = 160;
    h.stage().insert(text);
    // The text's first render happens here, outside the timing.
    h.rt().step();
    for (auto _ : state) h.rt().step();
    // A count that grew with the iterations would show that the loop was rendering again, not
    // drawing from the cache.
    state.counters["renders"] = text->renderCount();
}
BENCHMARK(TextCachedDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
