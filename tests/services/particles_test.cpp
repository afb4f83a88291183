/*
 * Checks the particle engine through its counts and particle states alone, with nothing drawn. The
 * order is the same throughout: define a type, create an emitter, attach the type to it, start it,
 * then step the engine in fixed frames and read the result. Each test builds its own engine, so no
 * state passes between them. Expected values are worked out by hand from rates per second and
 * times in milliseconds, so they hold only for the frame length used here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "temp_dir.h"
#include "wav_fixture.h"

namespace {

using engine::particles::EmissionShape;
using engine::particles::ParticleConfig;
using engine::particles::ParticleEngine;
using engine::particles::ParticleState;
using engine::particles::ParticleType;

// Thirty frames make one second and three make 100 ms, which is how the frame counts below turn
// into times.
constexpr double kFrame = 1000.0 / 30.0;

void frames(ParticleEngine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.update(kFrame);
}

// At 1e9 ms, over eleven days, no particle dies of age during a test, so the live count equals the
// number emitted.
ParticleType longLived() {
    ParticleType t;
    t.lifeTime = 1e9f;
    t.startSpeed = 10;
    return t;
}

struct Attach {
    float rate, duration, delay;
};

struct CountCase {
    const char* what;
    std::vector<Attach> attachments;
    bool loop;
    bool burst;
    // Frames run after start(); 0 shows what start() itself has emitted.
    int frames;
    std::size_t expected;
};

TEST(Particles, CountsAfterFramesFollowRateDurationAndDelay) {
    // Only whole particles count: 10/s after 8 frames (267 ms) is 2.67, so 2. A delay shifts the
    // whole span: with 200 ms, 9 frames (300 ms) leave 100 ms of emission, so 1. A loop of 6/s for
    // 500 ms gives 3 a cycle and 6 after two. A burst emits rate times duration inside start(), 6
    // x 0.5 = 3, with a minimum of one, and does not repeat even on a looping emitter.
    const CountCase cases[] = {
        {"nothing before the first frame", {{10, 500, 0}}, false, false, 0, 0},
        {"10/s for 500 ms, half way", {{10, 500, 0}}, false, false, 8, 2},
        {"10/s for 500 ms, at its end", {{10, 500, 0}}, false, false, 15, 5},
        {"10/s for 500 ms, long after", {{10, 500, 0}}, false, false, 60, 5},
        {"delay 200: none before it", {{10, 500, 200}}, false, false, 6, 0},
        {"delay 200: one 100 ms after it", {{10, 500, 200}}, false, false, 9, 1},
        {"delay 200: all by 700 ms", {{10, 500, 200}}, false, false, 21, 5},
        {"25/s for a long time, one second", {{25, 99999, 0}}, false, false, 30, 25},
        {"two types add up", {{25, 99999, 0}, {2, 99999, 0}}, false, false, 30, 27},
        {"a loop starts over", {{6, 500, 0}}, true, false, 30, 6},
        {"no loop: stops after one cycle", {{6, 500, 0}}, false, false, 30, 3},
        {"a burst emits one duration's worth at once", {{6, 500, 0}}, false, true, 0, 3},
        {"a burst emits nothing more later", {{6, 500, 0}}, true, true, 60, 3},
        {"a burst of a tiny rate still emits one", {{1, 100, 0}}, false, true, 0, 1},
    };
    for (const auto& c : cases) {
        ParticleEngine engine;
        engine.defineType("dot", longLived());
        engine.createEmitter("E", 240, 160, 0, false, c.loop);
        for (const auto& a : c.attachments) engine.attach("E", "dot", a.rate, a.duration, a.delay);
        engine.start("E", c.burst);
        frames(engine, c.frames);
        EXPECT_EQ(engine.liveCount("E"), c.expected) << c.what;
        // With a single emitter the total must agree with the count by name.
        EXPECT_EQ(engine.liveCount(), c.expected) << c.what;
    }
}

TEST(Particles, AnIdleEmitterEmitsNothingAndParticlesDieAtTheirLifeTime) {
    ParticleEngine engine;
    ParticleType t;
    t.lifeTime = 1000;
    engine.defineType("dot", t);
    engine.createEmitter("E", 0, 0, 0, false, false);
    engine.attach("E", "dot", 30, 100, 0);
    // A full second passes before the start, ten times the attachment's duration. The 3 particles
    // counted later show that emission time runs from start(), not from creation.
    frames(engine, 30);
    EXPECT_EQ(engine.liveCount(), 0u) << "never started";
    engine.start("E");
    frames(engine, 3);  // 100 ms: 3 emitted
    EXPECT_EQ(engine.liveCount(), 3u);
    frames(engine, 30);  // the last was born at 100 ms and dies at 1100 ms
    EXPECT_EQ(engine.liveCount(), 0u);
    EXPECT_FALSE(engine.isEmitting("E"));
}

TEST(Particles, TheFixedPoolCapsLiveParticlesAndIsReused) {
    ParticleConfig config;
    config.capacity = 16;
    ParticleEngine engine(config);
    ParticleType t;
    t.lifeTime = 200;
    engine.defineType("dot", t);
    engine.createEmitter("E", 0, 0, 0, false, true);
    // 1000/s with a 200 ms life would keep about 200 alive, and one frame alone asks for 33, so
    // the pool of 16 is full from the first frame.
    engine.attach("E", "dot", 1000, 1000, 0);
    engine.start("E");
    for (int i = 0; i < 90; ++i) {
        engine.update(kFrame);
        ASSERT_LE(engine.liveCount(), 16u);
    }
    // The 90 frames span 15 lifetimes. Were slots not given back, the count would have dropped to
    // 0 after the first 200 ms.
    EXPECT_EQ(engine.liveCount(), 16u) << "dead particles return to the free list";
}

TEST(Particles, ClearAllRemovesEveryEmitterTypeAndParticle) {
    ParticleEngine engine;
    engine.defineType("dot", longLived());
    for (const char* name : {"E1", "E3", "E5"}) {
        engine.createEmitter(name, 100, 100, 0, false, true);
        engine.attach(name, "dot", 30, 99999, 0);
        engine.start(name);
    }
    auto oldView = engine.view("E5");
    frames(engine, 10);
    // Three emitters at 30/s for a third of a second give 10 each.
    ASSERT_EQ(engine.liveCount(), 30u);

    engine.clearAll();
    EXPECT_EQ(engine.liveCount(), 0u);
    EXPECT_FALSE(engine.hasEmitter("E5"));
    EXPECT_FALSE(engine.hasType("dot"));
    EXPECT_FALSE(oldView->isAttached()) << "an old view stays safe and shows nothing";
    EXPECT_EQ(engine.view("E5"), nullptr);

    // The next scene makes the same names again.
    engine.defineType("dot", longLived());
    engine.createEmitter("E5", 0, 0, 180, false, true);
    engine.attach("E5", "dot", 30, 99999, 0);
    engine.start("E5");
    frames(engine, 10);
    EXPECT_EQ(engine.liveCount(), 10u);
    // Reusing a name must give a new view, not the one that belonged to the cleared emitter.
    EXPECT_NE(engine.view("E5"), oldView);
}

// Builds a fresh engine from the seed, so two calls share nothing but their settings. Forty frames
// at 25/s give 33.3, hence 33 particles, returned in the engine's own visiting order so that runs
// can be compared index by index.
std::vector<ParticleState> run(std::uint64_t seed) {
    ParticleConfig config;
    config.seed = seed;
    ParticleEngine engine(config);
    ParticleType snow = longLived();
    snow.startSpeed = 75;
    snow.speedVariation = 100;
    snow.directionVariation = 45;
    snow.rotationVariation = 360;
    snow.spinSpeed = 30;
    snow.weight = 0.02f;
    snow.shape = EmissionShape::Line;
    snow.emissionRadius = 240;
    engine.defineType("Snow", snow);
    engine.createEmitter("E5", 240, -100, 180, false, true);
    engine.attach("E5", "Snow", 25, 99999, 0);
    engine.start("E5");
    frames(engine, 40);
    std::vector<ParticleState> out;
    engine.forEachParticle("E5", [&](const ParticleState& p) { out.push_back(p); });
    return out;
}

TEST(Particles, PositionsAreDeterministicForASeed) {
    const auto a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), 33u);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].rotation, b[i].rotation);
        // One differing x is enough; single particles may coincide by chance. The 60 points of
        // slack below allow for sideways drift from the direction variation.
        differs = differs || a[i].x != c[i].x;
        // Rotation 180 emits downwards along a line across the 480-point width.
        EXPECT_GE(a[i].x, 0 - 60.0f);
        EXPECT_LE(a[i].x, 480 + 60.0f);
        EXPECT_GT(a[i].y, -100.0f);
    }
    EXPECT_TRUE(differs) << "another seed gives other positions";
}

TEST(Particles, RotationPointsTheEmission) {
    struct Case {
        float rotation;
        // Screen axes: y grows downwards, so rotation 0 points up and angles turn clockwise.
        float dx, dy;  // expected direction
    } cases[] = {{0, 0, -1}, {90, 1, 0}, {180, 0, 1}, {270, -1, 0}};
    for (const auto& c : cases) {
        ParticleEngine engine;
        ParticleType t = longLived();
        t.startSpeed = 30;
        engine.defineType("dot", t);
        engine.createEmitter("E", 100, 100, c.rotation, false, false);
        engine.attach("E", "dot", 1, 1000, 0);
        // The burst emits its one particle at the start, so it travels the whole second: at
        // rotation 90 it goes from (100, 100) to (130, 100).
        engine.start("E", /*burst=*/true);
        frames(engine, 30);  // one second at 30 points per second
        engine.forEachParticle("E", [&](const ParticleState& p) {
            EXPECT_NEAR(p.x, 100 + 30 * c.dx, 0.01) << c.rotation;
            EXPECT_NEAR(p.y, 100 + 30 * c.dy, 0.01) << c.rotation;
        });
    }
}

TEST(Particles, FadeGrowthAndColourFollowTheType) {
    ParticleEngine engine;
    ParticleType snow;
    snow.startAlpha = 0;
    snow.fadeInSpeed = 2;
    snow.fadeOutSpeed = -1;
    snow.fadeOutDelay = 3000;
    snow.lifeTime = 4000;
    snow.startScale = 0.1f;
    snow.scaleSpeed = 10;
    snow.maxScale = 2.5f;
    snow.colorChangeR = -20;
    snow.colorChangeG = -75;
    snow.imageWidth = snow.imageHeight = 64;
    engine.defineType("Snow", snow);
    engine.createEmitter("E", 0, 0, 0, false, false);
    engine.setScale("E", 0.5f);
    engine.attach("E", "Snow", 1, 1000, 0);
    engine.start("E", true);

    // At frame 6 (200 ms) alpha is 2 x 0.2 = 0.4 and scale 0.1 + 10 x 0.2 = 2.1, on a base width
    // of 64 x 0.5 = 32. By frame 15 both have reached their caps, 1 and 2.5. Fading out starts at
    // 3000 ms, so frame 105 (3500 ms) has lost half.
    struct Probe {
        int frame;
        float alpha;
        float width;
    } probes[] = {
        {6, 0.4f, 32 * 2.1f}, {15, 1, 32 * 2.5f}, {90, 1, 32 * 2.5f}, {105, 0.5f, 32 * 2.5f}};
    int at = 0;
    for (const auto& p : probes) {
        // Probe frames count from the start, so only the difference is run; the rows must stay in
        // ascending order.
        frames(engine, p.frame - at);
        at = p.frame;
        ASSERT_EQ(engine.liveCount(), 1u) << p.frame;
        engine.forEachParticle("E", [&](const ParticleState& s) {
            // The tolerances are tighter than one frame's change at frame 6, about 0.07 in alpha
            // and 10.7 in width, so being a frame off fails.
            EXPECT_NEAR(s.alpha, p.alpha, 0.02) << "frame " << p.frame;
            EXPECT_NEAR(s.width, p.width, 0.5) << "frame " << p.frame;
            EXPECT_NEAR(s.r, (255 - 20 * s.ageMs / 1000) / 255, 0.01);
            // Green reaches zero at 3400 ms and must stay there: at 3500 ms the plain sum would be
            // -7.5.
            EXPECT_NEAR(s.g, std::max(0.0f, 255 - 75 * s.ageMs / 1000) / 255, 0.01);
            EXPECT_EQ(s.b, 1.0f);
        });
    }
    frames(engine, 15);  // 4000 ms: its life is over
    EXPECT_EQ(engine.liveCount(), 0u);
}

TEST(Particles, ParticlesOutsideTheScreenAreRemovedOnlyWhenTheTypeSaysSo) {
    for (bool kill : {true, false}) {
        ParticleEngine engine;
        ParticleType t = longLived();
        // That is 100 points a frame, with 240 to the right edge, so the third frame is already
        // outside. The long life rules out death by age.
        t.startSpeed = 3000;  // leaves the 480 x 320 screen within a few frames
        t.killOutsideScreen = kill;
        t.imageWidth = t.imageHeight = 8;
        engine.defineType("fast", t);
        engine.createEmitter("E", 240, 160, 90, false, false);
        engine.attach("E", "fast", 1, 1000, 0);
        engine.start("E", true);
        frames(engine, 10);
        EXPECT_EQ(engine.liveCount(), kill ? 0u : 1u) << kill;
    }
}

TEST(Particles, TheEmitterSoundPlaysEachTimeItStarts) {
    services_test::TempDir dir;
    services_test::writeWav(dir.path() / "pop.wav", 50);
    engine::audio::AudioConfig ac;
    ac.openDevice = false;
    ac.searchDirs = {dir.path()};
    // The engine gets a plain pointer to this object and disposes its sound through it, so the
    // audio is declared first and destroyed last.
    engine::audio::Audio audio(ac);
    ParticleConfig config;
    config.audio = &audio;
    ParticleEngine engine(config);
    engine.defineType("dot", longLived());
    engine.createEmitter("E3", 0, 0, 0, false, false);
    engine.attach("E3", "dot", 6, 500, 0);
    engine.setSound("E3", "pop.wav");
    engine.start("E3", true);
    // No audio time passes between the two starts, so the first sound still holds channel 0 and
    // the second takes channel 1.
    engine.start("E3", true);
    ASSERT_EQ(audio.log().size(), 2u);
    EXPECT_EQ(audio.log()[0].file, "pop.wav");
    EXPECT_EQ(audio.log()[1].channel, 1) << "any free channel";
    engine.clearAll();
    EXPECT_FALSE(audio.isPlaying(0)) << "clearing disposes the sound it loaded";
}

}  // namespace
