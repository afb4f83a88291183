// Writes small PCM WAV files at run time, so no binary fixture is committed.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace services_test {

// A 16-bit mono 44.1 kHz sound of `frames` samples, sample i being sample(i).
template <class Sample>
void writeMonoWav(const std::filesystem::path& file, std::uint32_t frames, Sample sample) {
    const std::uint32_t rate = 44100;
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(sample(i)));
}

// A tone of the given length.
inline void writeWav(const std::filesystem::path& file, int milliseconds) {
    writeMonoWav(
        file, 44100u * static_cast<std::uint32_t>(milliseconds) / 1000,
        [](std::uint32_t i) { return static_cast<std::int16_t>(8000 * std::sin(i * 0.06)); });
}

}  // namespace services_test
