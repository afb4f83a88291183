// How particles reach the window's pixels: a particle far bigger than the
// window, rotated or not, lights exactly the pixels of its rotated square.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "support/harness.h"

namespace {

using engine::particles::ParticleState;
using engine::particles::ParticleType;

constexpr float kPi = 3.14159265358979f;

// Draws a single particle, then turns sampled window pixels back into the square's own axes to
// decide whether each should be lit. With the particle at mid-window the first four squares cover
// the whole window, so they test for dark gaps; only the last one leaves pixels outside to check.
TEST(ParticleDrawing, ABigRotatedParticleLightsOnlyItsOwnSquare) {
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        double contentScale;
        float rotation;  // degrees
        float scale;     // of a 256-point image
    };
    // At 4x a 256-point picture at scale 2.5 is 2560 pixels across.
    const Case cases[] = {
        {"2560 px at 4x, turned 30 degrees", 1920, 1280, 4, 30, 2.5f},
        {"2560 px at 4x, turned 45 degrees", 1920, 1280, 4, 45, 2.5f},
        {"2560 px at 4x, upright", 1920, 1280, 4, 0, 2.5f},
        {"1280 px at 2x, turned 70 degrees", 960, 640, 2, 70, 2.5f},
        {"256 px at 1x, turned 20 degrees", 480, 320, 1, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::TempDir dir;
        // As big as the 4x picture of a 256-point image.
        harness::writeSolidPng(dir / "square.png", 1024, 1024, {1, 1, 1, 1});
        auto o = harness::headlessOptions(c.windowWidth, c.windowHeight, c.contentScale);
        o.assetPaths = {dir.path()};
        o.readAssetEnv = false;
        harness::Harness h(o);
        auto& pe = engine::particles::particles(h.rt());
        ParticleType t;
        t.image = "square.png";
        t.imageWidth = t.imageHeight = 256;
        t.startScale = c.scale;
        // Long enough that the particle cannot expire before the frame is read.
        t.lifeTime = 1e9f;
        // The case's angle is given to the emitter below, and this flag is what passes it on to
        // the particle.
        t.takeEmitterRotation = true;
        pe.defineType("square", t);
        pe.createEmitter("big", 240, 160, c.rotation, false, false);
        pe.attach("big", "square", 1, 1000, 0);
        pe.start("big", true);
        h.stage().insert(pe.view("big"));
        h.frames(1);

        ParticleState s{};
        int count = 0;
        pe.forEachParticle("big", [&](const ParticleState& p) {
            s = p;
            ++count;
        });
        // The callback keeps only the last state it saw, so `s` stands for the drawn particle only
        // if there is exactly one.
        ASSERT_EQ(count, 1);
        const float k = static_cast<float>(c.contentScale);
        // Half the side in window pixels: 256 * 2.5 * 4 / 2 = 1280 in the first case, 128 in the
        // last.
        const float half = 256 * c.scale * k / 2;
        const float rad = c.rotation * kPi / 180;
        const float cs = std::cos(rad), sn = std::sin(rad);
        const engine::Point centre = h.rt().display().contentToWindow(s.x, s.y);
        int litOutside = 0, darkInside = 0, lit = 0;
        // Every fourth pixel each way, one in sixteen, keeps the large windows quick to check.
        for (int y = 0; y < c.windowHeight; y += 4) {
            for (int x = 0; x < c.windowWidth; x += 4) {
                const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
                // Turns the offset back by the particle's angle. At 30 degrees, an offset of about
                // (86.6, 50) becomes (100, 0), a point straight along the square's own x axis.
                const float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
                // The larger of the two distances, compared with `half`, tells inside from outside
                // for an upright square.
                const float edge = std::max(std::abs(lx), std::abs(ly));
                const bool on = h.windowPixel(x, y).r > 0.5f;
                lit += on;
                // Pixels within 2 of the edge count neither way, which leaves room for rounding
                // and soft edges.
                if (on && edge > half + 2) ++litOutside;
                if (!on && edge < half - 2) ++darkInside;
            }
        }
        EXPECT_EQ(litOutside, 0);
        EXPECT_EQ(darkInside, 0);
        EXPECT_GT(lit, 0);
    }
}

}  // namespace
