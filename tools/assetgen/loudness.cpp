/*
 * Filters the samples to mimic hearing, measures the mean power of overlapping blocks, and
 * averages the blocks that pass two successive gates. Averages are taken on power and turned into
 * LUFS only for comparing and for the result.
 */
#include "tools/assetgen/loudness.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace assetgen {

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    // Past inputs and outputs carry over between calls, so each sound needs fresh filters and its
    // samples in order.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two K-weighting stages, derived for any rate from the analogue
// prototypes whose 48 kHz forms the recommendation tabulates: a high shelf
// of about +4 dB above 1.7 kHz (the head) and a high-pass near 38 Hz.
Biquad headShelf(int rate) {
    const double gainDb = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// A mean square of 0.01 gives -0.691 - 20 = -20.691.
double lufs(double meanSquare) {
    return -0.691 + 10 * std::log10(meanSquare);
}

}  // namespace

double integratedLoudness(const std::vector<float>& samples, int rate) {
    // At 48 kHz a block is 19200 samples and a step 4800.
    const size_t block = static_cast<size_t>(std::lround(0.4 * rate));
    const size_t step = block / 4;
    std::vector<double> w(std::max(samples.size(), block), 0.0);
    Biquad shelf = headShelf(rate), cut = lowCut(rate);
    for (size_t i = 0; i < w.size(); ++i) w[i] = cut(shelf(i < samples.size() ? samples[i] : 0.0));

    // Running sums of the squares give every block's mean power.
    std::vector<double> prefix(w.size() + 1, 0.0);
    // A block's sum is then one subtraction, however much the blocks overlap.
    for (size_t i = 0; i < w.size(); ++i) prefix[i + 1] = prefix[i] + w[i] * w[i];
    std::vector<double> power;
    for (size_t start = 0; start + block <= w.size(); start += step)
        power.push_back((prefix[start + block] - prefix[start]) / double(block));

    // Zero means that no block passed, which is unambiguous because only positive powers are
    // averaged.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : power)
            if (p > 0 && lufs(p) > gate) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    // A first mean of -20 LUFS puts this gate at -30. The loudest block is never below the mean,
    // so at least one passes.
    const double relative = gatedMean(lufs(absolute) - 10);
    return lufs(relative);
}

}  // namespace assetgen
