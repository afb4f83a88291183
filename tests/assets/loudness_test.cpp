// The loudness measure against reference signals whose loudness the
// broadcast recommendation fixes: a full-scale 1 kHz sine in one channel
// reads -3.01 LUFS, quieter passages fall to the relative gate, silence to
// the absolute one, and K-weighting lifts the treble by about 4 dB and cuts
// the deep bass.
#include "tools/assetgen/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using assetgen::integratedLoudness;

namespace {

constexpr int kRate = 44100;

// Appends `seconds` of a sine at `hz` whose level reads `lufs` at 1 kHz.
void appendSine(std::vector<float>& x, double seconds, double hz, double lufs) {
    const double amp = std::pow(10.0, (lufs + 3.0103) / 20);
    const size_t n = static_cast<size_t>(std::lround(seconds * kRate));
    for (size_t i = 0; i < n; ++i)
        x.push_back(
            static_cast<float>(amp * std::sin(2 * std::numbers::pi * hz * double(i) / kRate)));
}

}  // namespace

TEST(Loudness, ReferenceSignalsReadTheirLoudness) {
    struct Segment {
        double seconds, lufs;
    };
    struct Case {
        const char* what;
        std::vector<Segment> segments;
        double expected;
    } const cases[] = {
        {"1 kHz at -20 dBFS", {{3, -23}}, -23},
        {"1 kHz at full scale", {{2, -3.0103}}, -3.0103},
        // The gating cases of the EBU loudness test set, with its durations.
        {"quiet passages around it fall below the relative gate",
         {{10, -36}, {60, -23}, {10, -36}},
         -23},
        {"near-silence falls below the absolute gate",
         {{10, -72}, {10, -36}, {60, -23}, {10, -36}, {10, -72}},
         -23},
        {"two loud levels are averaged by power", {{4, -20}, {4, -26}}, -22.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> x;
        for (const Segment& s : c.segments) appendSine(x, s.seconds, 1000, s.lufs);
        EXPECT_NEAR(integratedLoudness(x, kRate), c.expected, 0.1);
    }
}

TEST(Loudness, KWeightingLiftsTheTrebleAndCutsTheDeepBass) {
    std::vector<float> mid, treble, bass;
    appendSine(mid, 2, 1000, -23);
    appendSine(treble, 2, 10000, -23);
    appendSine(bass, 2, 25, -23);
    const double at1k = integratedLoudness(mid, kRate);
    // The shelf gives +4.0 dB up high and +0.69 dB at 1 kHz.
    EXPECT_NEAR(integratedLoudness(treble, kRate) - at1k, 3.3, 0.2);
    // The high-pass near 38 Hz takes about 10 dB off at 25 Hz.
    EXPECT_LT(integratedLoudness(bass, kRate) - at1k, -8.0);
}

TEST(Loudness, ASoundShorterThanOneBlockIsHeardWithSilenceAfterIt) {
    std::vector<float> click, block;
    appendSine(click, 0.1, 1000, -23);
    appendSine(block, 0.4, 1000, -23);
    // A quarter of the block's energy: 6 dB quieter.
    EXPECT_NEAR(integratedLoudness(click, kRate), integratedLoudness(block, kRate) - 6.02, 0.1);
    EXPECT_TRUE(std::isinf(integratedLoudness(std::vector<float>(kRate, 0.0f), kRate)));
}
