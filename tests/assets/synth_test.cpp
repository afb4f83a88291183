// The synthesiser's sound promises that the WAV files alone cannot show.
#include "tools/assetgen/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/loudness.h"

using namespace assetgen;

namespace {

// The largest jump between neighbouring samples, or 0 for fewer than two. The jump from the last
// sample back to the first is not included, so a loop's seam can be measured against it.
double maxStep(const std::vector<float>& s) {
    double m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, double(std::fabs(s[i] - s[i - 1])));
    return m;
}

}  // namespace

// The triangle, for example, runs 47.3 x 0.5 = 23.65 cycles, so its uncut end lies about two
// thirds into a cycle while its start lies at the beginning of one.
TEST(Synth, ALoopRunsOnFromItsLastSampleIntoItsFirstWithoutAClick) {
    // Frequencies chosen so that no whole number of cycles fits the length:
    // without the cross-fade the seam would jump by most of the amplitude.
    struct Case {
        const char* what;
        const char* recipe;
    } const cases[] = {
        {"triangle", "length 0.5\nloop\ntone triangle freq 47.3 amp 0.8 attack 0 release 0\n"},
        {"pulsed noise",
         "length 0.7\nloop\ntone noise amp 0.5 attack 0 release 0 lowpass 500 trem 11.3 0.8\n"},
        {"chord",
         "length 1\nloop\ntone sine freq 101.7 attack 0 release 0\ntone square freq 203.1 amp 0.2 "
         "attack 0 release 0 lowpass 900\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sound s = synthesise(c.recipe, c.what);
        ASSERT_TRUE(s.loop);
        // Changes the samples in place, so the seam and the steps are both measured after it, at
        // the same gain.
        normalise(s);
        const double seam = std::fabs(s.samples.front() - s.samples.back());
        EXPECT_LE(seam, maxStep(s.samples) * 1.05) << "the seam jumps more than any step inside";
        // A small seam is not enough: both ends could sit together far from 0, and the sound would
        // then click when it first starts.
        EXPECT_LE(std::fabs(s.samples.front()), maxStep(s.samples)) << "starts away from 0";
    }
}

TEST(Synth, APulsedLayerIsStruckAtItsRateAndFadesBetweenStrikes) {
    // Four strikes a second, each fading with a 20 ms time constant.
    const Sound s =
        synthesise("length 1\ntone sine freq 500 attack 0 release 0 pulse 4 0.02\n", "p");
    // Times are in seconds, the end excluded. Indexes are not checked, so a window must stay
    // inside the sound; the latest here ends at 0.75 + 0.24 = 0.99 of 1 second.
    auto peakIn = [&](double from, double to) {
        double m = 0;
        for (size_t i = size_t(from * kSampleRate); i < size_t(to * kSampleRate); ++i)
            m = std::max(m, double(std::fabs(s.samples[i])));
        return m;
    };
    for (double strike : {0.0, 0.25, 0.5, 0.75}) {
        SCOPED_TRACE(strike);
        // At 500 Hz a cycle lasts 2 ms, so this 10 ms window holds five and is sure to catch a
        // crest. The quiet window below stops 10 ms before the next strike is due.
        EXPECT_GT(peakIn(strike, strike + 0.01), 0.3);
        // Five time constants later it is under 1% of its strike.
        EXPECT_LT(peakIn(strike + 0.1, strike + 0.24), 0.5 * 0.01);
    }
    EXPECT_LT(std::fabs(s.samples[0]), 1e-6) << "a strike rises, it does not click";
}

TEST(Synth, ToneStartsAtItsTimeAndTheSoundHasItsLength) {
    const Sound s = synthesise("length 0.3\ntone sine at 0.1 dur 0.1 freq 1000\n", "t");
    ASSERT_EQ(s.samples.size(), size_t(0.3 * kSampleRate));
    // A sum of squares cannot cancel out, so a result of exactly 0 means that the window is silent
    // throughout.
    auto energy = [&](double from, double to) {
        double e = 0;
        for (size_t i = size_t(from * kSampleRate); i < size_t(to * kSampleRate); ++i)
            e += s.samples[i] * s.samples[i];
        return e;
    };
    // The silent windows keep 1 ms away from the tone's edges at 0.1 and 0.2, so rounding a time
    // to a sample index cannot let the tone in.
    EXPECT_EQ(energy(0, 0.099), 0);
    EXPECT_GT(energy(0.1, 0.2), 100);
    EXPECT_EQ(energy(0.201, 0.3), 0);
}

TEST(Synth, NormalisedSoundsShareLoudnessStartAndEndOnZeroAndNeverPassThePeakLimit) {
    // The 333 Hz sine makes 333 x 0.3 = 99.9 cycles, so it does not end on a zero by itself.
    const char* recipes[] = {
        "length 0.5\ntone sine freq 1000 amp 0.01\n",                   // very quiet: raised
        "length 0.5\ntone square freq 200 amp 5\n",                     // far too loud: lowered
        "length 0.5\ntone noise amp 1 decay 0.002\n",                   // one spike: peak-limited
        "length 0.5\ntone saw freq 50 amp 0.5 lowpass 200\n",           // deep rumble
        "length 0.3\ntone sine freq 333 amp 0.5 attack 0 release 0\n",  // cut off mid-cycle
        "length 0.5\nloop\ntone saw freq 80 amp 0.5 attack 0 release 0 lowpass 900\n",
    };
    for (const char* r : recipes) {
        SCOPED_TRACE(r);
        Sound s = synthesise(r, "t");
        normalise(s);
        double peak = 0;
        for (float v : s.samples) peak = std::max(peak, double(std::fabs(v)));
        // The small allowance covers float rounding at the limit.
        EXPECT_LE(peak, kPeakLimit + 1e-6);
        const double lufs = integratedLoudness(s.samples, kSampleRate);
        // A sound with a short spike has a high peak but little energy, so it can reach the peak
        // limit while still below the shared loudness. Either bound may hold the gain, but one of
        // them must.
        EXPECT_TRUE(std::fabs(lufs - kTargetLoudness) < 0.01 || std::fabs(peak - kPeakLimit) < 1e-3)
            << "neither at the shared loudness nor held by the peak limit: " << lufs << " LUFS";
        // Exact zeros, not near ones, are required at both ends, for the loop as well.
        EXPECT_EQ(s.samples.front(), 0.0f);
        EXPECT_EQ(s.samples.back(), 0.0f);
    }
}
