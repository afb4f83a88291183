// Reads a generated PCM WAV file back into samples for the asset tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assets_test {

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;
};

// Empty samples when the file is missing or not a RIFF WAVE.
inline Wav readWav(const std::string& path) {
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

}  // namespace assets_test
