// The particle presets on the engine's particle engine: where the emitters
// stand, that they wait until started, and that their particles fade, fall
// and die as the presets' property sets say. Also the tractor's smoke.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "game/effects/particletime.h"
#include "game/vehicles/cars.h"
#include "support/harness.h"

namespace pellimore {
namespace {

namespace fs = std::filesystem;
using engine::particles::ParticleEngine;
using engine::particles::ParticleState;

class Effects : public ::testing::Test {
  protected:
    // One point a pixel keeps the drawing of many large particles cheap.
    harness::Harness h{harness::headlessOptions(480, 320, 1)};
    ParticleEngine& pe = engine::particles::particles(h.rt());
    // The puzzle scene updates the engine once at the start of every frame.
    engine::Connection updater =
        h.rt().frameListeners().add([this](const engine::FrameEvent&) { pe.update(); });
};

TEST_F(Effects, PresetsMakeIdleEmittersWhereTheyBelongAndStartOnlyWhenAsked) {
    struct Case {
        const char* name;
        void (*make)(engine::Runtime&, const std::string&, bool);
        float x, y, rotation;
        const char* types[2];
    };
    const Case cases[] = {
        {"E5", particletime::makesnow, 240, -100, 180, {"Snow", "Smoke"}},
        {"E6", particletime::makefire, 375, 270, 0, {"FireParticles", "SmokeParticles2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.make(h.rt(), k.name, false);
        ASSERT_TRUE(pe.hasEmitter(k.name));
        for (const char* type : k.types) EXPECT_TRUE(pe.hasType(type)) << type;
        auto view = pe.view(k.name);
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->x, k.x);
        EXPECT_FLOAT_EQ(view->y, k.y);
        EXPECT_FLOAT_EQ(view->rotation, k.rotation);
        h.stage().insert(view);
        h.frames(60);
        EXPECT_FALSE(pe.isEmitting(k.name));
        EXPECT_EQ(pe.liveCount(k.name), 0u);

        pe.start(k.name);  // as the reveal does
        h.frames(30);
        EXPECT_TRUE(pe.isEmitting(k.name));
        EXPECT_GT(pe.liveCount(k.name), 0u);
    }
    // With the start switch on, it already emits when the call returns.
    particletime::makefire(h.rt(), "F2", true);
    EXPECT_TRUE(pe.isEmitting("F2"));
}

TEST_F(Effects, SnowFallsAtItsRateAndFadesInHoldsAndFadesOut) {
    particletime::makesnow(h.rt(), "E5", true);
    h.stage().insert(pe.view("E5"));
    h.frames(150);  // 5 s: past one flake's whole life
    int flakes = 0, mist = 0;
    pe.forEachParticle("E5", [&](const ParticleState& p) {
        (p.typeIndex == 0 ? flakes : mist) += 1;
        EXPECT_LE(p.ageMs, 4000 + 1);  // life time 4000 ms
        if (p.typeIndex != 0) return;
        // Fade in at 2 a second from 0, full from 500 ms, out at 1 a second from 3000.
        const float expected = p.ageMs < 500    ? p.ageMs / 500.f
                               : p.ageMs < 3000 ? 1.f
                                                : 1.f - (p.ageMs - 3000) / 1000.f;
        EXPECT_NEAR(p.alpha, expected, 0.05f) << "age " << p.ageMs;
        // Emitted downwards from above the top: a flake older than 1 s is on its way down.
        if (p.ageMs > 1000) {
            EXPECT_GT(p.y, -100);
        }
    });
    // 25 flakes and 2 mist puffs a second, each living 4 s.
    EXPECT_NEAR(flakes, 100, 6);
    EXPECT_NEAR(mist, 8, 2);
}

TEST_F(Effects, FlamesFadeInForASecondAndVanishBeforeTheirLifeEnds) {
    particletime::makefire(h.rt(), "E6", true);
    h.stage().insert(pe.view("E6"));
    h.frames(120);
    int flames = 0;
    pe.forEachParticle("E6", [&](const ParticleState& p) {
        if (p.typeIndex != 0) return;
        ++flames;
        EXPECT_LE(p.ageMs, 2000 + 1);
        const float expected =
            p.ageMs < 1000 ? p.ageMs / 1000.f : std::max(0.f, 1.f - 1.5f * (p.ageMs - 1000) / 1000);
        EXPECT_NEAR(p.alpha, expected, 0.05f) << "age " << p.ageMs;
    });
    EXPECT_GT(flames, 0);
}

TEST_F(Effects, TractorMakesItsSmokeEmitterIdleAndOutsideTheRig) {
    auto g = engine::Group::create();
    h.stage().insert(g);
    cars(h.rt()).maketractor(0.5, g, false, false, "smoke1");
    ASSERT_TRUE(pe.hasEmitter("smoke1"));
    EXPECT_TRUE(pe.hasType("SmokeParticles"));
    auto view = pe.view("smoke1");
    EXPECT_FLOAT_EQ(view->x, 273);
    EXPECT_FLOAT_EQ(view->y, 36);
    EXPECT_FLOAT_EQ(view->rotation, 45);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(g->numChildren(), 4u);
    h.frames(30);
    EXPECT_FALSE(pe.isEmitting("smoke1"));

    // The caller puts it at the exhaust and starts it with the tractor: puffs rise.
    h.stage().insert(view);
    view->x = 100 + 33 * 0.5f;
    view->y = 200 - 64 * 0.5f;
    pe.start("smoke1");
    h.frames(90);
    int puffs = 0;
    pe.forEachParticle("smoke1", [&](const ParticleState& p) {
        ++puffs;
        if (p.ageMs > 1500) {
            EXPECT_LT(p.y, view->y);
        }
    });
    EXPECT_NEAR(puffs, 9, 2);  // 3 a second
}

// The ten rigs with snow falling over them, as in the snowy reward scenes.
TEST(EffectsPicture, SnowFallsOverTheRigsAtContentScaleTwo) {
    harness::Harness h(harness::headlessOptions(960, 640, 2));
    ParticleEngine& pe = engine::particles::particles(h.rt());
    auto updater = h.rt().frameListeners().add([&pe](const engine::FrameEvent&) { pe.update(); });
    auto sky = engine::Rect::create(240, 160, 480, 320);
    sky->fill = {0.55f, 0.75f, 0.95f, 1};
    h.stage().insert(sky);
    Cars& c = cars(h.rt());
    struct Placement {
        Vehicle vehicle;
        float x, y, scale;
    };
    const Placement lineUp[] = {
        {Vehicle::firetruck, 85, 62, 0.45f},  {Vehicle::police, 232, 58, 0.55f},
        {Vehicle::purplecar, 385, 58, 0.45f}, {Vehicle::redvw, 82, 150, 0.45f},
        {Vehicle::yellowvw, 232, 150, 0.45f}, {Vehicle::tealcar, 385, 152, 0.45f},
        {Vehicle::tractor, 62, 252, 0.5f},    {Vehicle::yellowplane, 188, 250, 0.4f},
        {Vehicle::redplane, 322, 250, 0.4f},  {Vehicle::penguin, 436, 252, 0.45f},
    };
    for (const Placement& p : lineUp) {
        auto g = engine::Group::create();
        h.stage().insert(g);
        c.operations(p.vehicle).make(p.scale, g, false, false, "smoke1");
        g->x = p.x;
        g->y = p.y;
        g->isVisible = true;
    }
    particletime::makesnow(h.rt(), "E5", false);
    h.stage().insert(pe.view("E5"));
    h.frames(2);
    const std::uint64_t before = h.frameHash();
    pe.start("E5");
    h.frames(75);
    EXPECT_NE(h.frameHash(), before);
    // Additive flakes only brighten: somewhere in the top half the sky got lighter.
    int brighter = 0;
    for (float y = 5; y < 160; y += 10)
        for (float x = 5; x < 480; x += 10)
            if (h.pixel(x, y).r > sky->fill.r + 0.05f) ++brighter;
    EXPECT_GT(brighter, 10);
    if (const auto dir = harness::screenshotFolder()) h.screenshot(*dir / "vehicles-snow.png");
}

}  // namespace
}  // namespace pellimore
