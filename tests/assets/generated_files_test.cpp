// The generated asset folder against the manifest: every picture in every
// variant at its logical size times its scale, every sound well-formed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/wav_reader.h"
#include "tools/assetgen/image_io.h"
#include "tools/assetgen/loudness.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/synth.h"

namespace {

using namespace assetgen;
using assets_test::readWav;
using assets_test::Wav;

const std::string kAssets = PELLIMORE_ASSETS_DIR;

TEST(GeneratedFiles, EveryPictureVariantHasItsLogicalSizeTimesItsScale) {
    int checked = 0;
    for (const AssetSpec& a : manifest()) {
        if (!isPicture(a)) continue;
        for (int scale : a.scales) {
            const std::string file = variantName(a.name, scale);
            SCOPED_TRACE(file);
            const auto info = readImageInfo(kAssets + "/" + file);
            ASSERT_TRUE(info) << "missing or unreadable";
            EXPECT_EQ(info->format, a.format);
            EXPECT_EQ(info->pixels, (Size{a.size.w * scale, a.size.h * scale}));
            if (a.format == Format::Png) {
                // A drawing outside its viewBox renders a clear picture of the right size.
                const auto png = decodePng(kAssets + "/" + file);
                ASSERT_TRUE(png);
                bool seen = false;
                for (size_t i = 3; i < png->px.size() && !seen; i += 4) seen = png->px[i] != 0;
                EXPECT_TRUE(seen) << "nothing visible in the picture";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(GeneratedFiles, EverySoundIs44kHz16BitUnclippedAndOfSharedLoudness) {
    int checked = 0;
    for (const AssetSpec& a : manifest()) {
        if (isPicture(a)) continue;
        SCOPED_TRACE(a.name);
        const Wav w = readWav(kAssets + "/" + a.name);
        ASSERT_FALSE(w.samples.empty()) << "missing or unreadable";
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        float peak = 0;
        for (float v : w.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, kPeakLimit + 0.001) << "clips or nearly";
        // Heard side by side, no sound stands out: one integrated loudness
        // (a sound held down by the peak limit would fall short of it).
        EXPECT_NEAR(integratedLoudness(w.samples, w.rate), kTargetLoudness, 1.0);
        // A channel starting or stopping a sound never clicks.
        EXPECT_EQ(w.samples.front(), 0.0f) << "starts on a non-zero sample";
        EXPECT_EQ(w.samples.back(), 0.0f) << "ends on a non-zero sample";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
