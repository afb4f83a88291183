// The generated asset folder against the manifest: every picture in every
// variant at its logical size times its scale, every sound well-formed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/assetgen/image_io.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/synth.h"

namespace {

using namespace assetgen;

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

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;
};

Wav readWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
    Wav w;
    auto u16 = [&](size_t p) { return int(b[p] | (b[p + 1] << 8)); };
    auto u32 = [&](size_t p) { return std::uint32_t(u16(p)) | (std::uint32_t(u16(p + 2)) << 16); };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    for (size_t p = 12; p + 8 <= b.size();) {
        const std::string id(b.begin() + p, b.begin() + p + 4);
        const size_t len = u32(p + 4);
        if (p + 8 + len > b.size()) break;
        if (id == "fmt ") {
            w.channels = u16(p + 10);
            w.rate = int(u32(p + 12));
            w.bits = u16(p + 22);
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(float(std::int16_t(u16(p + 8 + i))) / 32768.0f);
        }
        p += 8 + len + (len & 1);
    }
    return w;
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
        // Short sounds that reach the peak limit first may sit a little lower.
        const double db = 20 * std::log10(shortTermRms(w.samples) / kTargetRms);
        EXPECT_GT(db, -6.0);
        EXPECT_LT(db, 0.5);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
