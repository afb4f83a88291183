// The engine loop "bulldozer.wav" as a small speaker plays it: a low diesel
// whose harmonics and clatter carry it, which starts without a click and
// loops without a swell at its seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "assets/wav_reader.h"

namespace {

const std::string kAssets = PELLIMORE_ASSETS_DIR;
constexpr double kRate = 44100;

double db(double ratio) {
    return 20 * std::log10(ratio);
}

// The amplitude of the line at `hz` over the whole sound.
double lineAt(const std::vector<float>& x, double hz) {
    std::complex<double> sum = 0;
    const double w = -2 * std::numbers::pi * hz / kRate;
    for (size_t i = 0; i < x.size(); ++i) sum += double(x[i]) * std::polar(1.0, w * double(i));
    return 2 * std::abs(sum) / double(x.size());
}

// A second-order high-pass at `hz` (what a small speaker leaves of a sound).
std::vector<float> highpass(const std::vector<float>& x, double hz) {
    const double w = 2 * std::numbers::pi * hz / kRate, cw = std::cos(w);
    const double alpha = std::sin(w) / (2 * 0.707), a0 = 1 + alpha;
    const double b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = b0;
    const double a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    std::vector<float> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Two passes over a looped sound, so the filter has settled when it counts.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < x.size(); ++i) {
            const double v = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x[i], y2 = y1, y1 = v;
            y[i] = float(v);
        }
    return y;
}

double rms(const std::vector<float>& x, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(x[i % x.size()]) * x[i % x.size()];
    return std::sqrt(sum / double(count));
}

class EngineSound : public testing::Test {
  protected:
    void SetUp() override {
        engine_ = assets_test::readWav(kAssets + "/bulldozer.wav").samples;
        ASSERT_GT(engine_.size(), size_t(kRate / 4)) << "bulldozer.wav missing or too short";
    }
    std::vector<float> engine_;
};

TEST_F(EngineSound, ItsFundamentalLiesNear80HzWithHarmonicsUpTo600Hz) {
    // The strongest line below 1 kHz, and the lowest line within 20 dB of it.
    std::vector<double> lines(1000);
    for (int hz = 20; hz < 1000; ++hz) lines[size_t(hz)] = lineAt(engine_, hz);
    const double strongest = *std::max_element(lines.begin(), lines.end());
    int fundamental = 20;
    while (lines[size_t(fundamental)] < strongest / 10) ++fundamental;
    EXPECT_GE(fundamental, 70);
    EXPECT_LE(fundamental, 90);
    // Its harmonics go on up to about 600 Hz, each within 30 dB of the strongest.
    int highest = 0;
    for (int k = 2; k * fundamental <= 700; ++k)
        if (lines[size_t(k * fundamental)] > strongest / 31.6) highest = k * fundamental;
    EXPECT_GE(highest, 500) << "no harmonic near 600 Hz";
}

TEST_F(EngineSound, AboveFourHundredHertzItIsNearlyAsLoudAsTheSiren) {
    // A tablet speaker drops what lies below about 400 Hz.
    const std::vector<float> siren = assets_test::readWav(kAssets + "/siren.wav").samples;
    ASSERT_FALSE(siren.empty());
    const std::vector<float> e = highpass(engine_, 400), s = highpass(siren, 400);
    const double gap = db(rms(s, 0, s.size()) / rms(e, 0, e.size()));
    EXPECT_LT(gap, 8) << "the engine above 400 Hz is " << gap << " dB under the siren";
}

TEST_F(EngineSound, ItsClatterIsPulsedAtTheFiringRate) {
    // The energy above 1 kHz, 5 ms at a time, repeats with one period between
    // 50 and 250 ms (4 to 20 firings a second) and falls far between strikes.
    const std::vector<float> hi = highpass(highpass(engine_, 1000), 1000);
    const size_t bin = size_t(kRate / 200);
    std::vector<double> env;
    for (size_t i = 0; i + bin <= hi.size(); i += bin) env.push_back(rms(hi, i, bin));
    double mean = 0;
    for (double v : env) mean += v / double(env.size());
    auto correlation = [&](size_t lag) {
        double num = 0, den = 0;
        for (size_t i = 0; i < env.size(); ++i) {
            num += (env[i] - mean) * (env[(i + lag) % env.size()] - mean);
            den += (env[i] - mean) * (env[i] - mean);
        }
        return num / den;
    };
    size_t period = 0;
    double best = -1;
    for (size_t lag = 10; lag <= 50; ++lag)
        if (correlation(lag) > best) best = correlation(lag), period = lag;
    EXPECT_GT(best, 0.8) << "no regular firing; best period " << period * 5 << " ms";
    const auto [low, high] = std::minmax_element(env.begin(), env.end());
    EXPECT_GT(db(*high / *low), 12) << "the clatter does not fall between strikes";
}

TEST_F(EngineSound, ItStartsOnAZeroCrossingAndItsSeamNeitherClicksNorSwells) {
    const double peak =
        std::fabs(*std::max_element(engine_.begin(), engine_.end(),
                                    [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_LT(std::fabs(engine_.front()), peak * 0.01) << "a start away from 0 clicks";
    EXPECT_GE(engine_[1], engine_[0]) << "it starts on a rising crossing";
    double step = 0;
    for (size_t i = 1; i < engine_.size(); ++i)
        step = std::max(step, double(std::fabs(engine_[i] - engine_[i - 1])));
    EXPECT_LE(std::fabs(engine_.front() - engine_.back()), step);
    // Looped, every 100 ms is as loud as every other: wherever the cross-fade
    // lies, an equal-power one on a repeating sound would swell there by 3 dB.
    const size_t n = engine_.size(), window = size_t(kRate / 10);
    std::vector<double> levels;
    for (size_t at = 0; at < n; at += window / 10) levels.push_back(rms(engine_, at, window));
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (size_t k = 0; k < levels.size(); ++k)
        EXPECT_LT(std::fabs(db(levels[k] / median)), 1.0) << "at " << double(k) / 100 << " s";
}

}  // namespace
