#include "engine/display/image_header.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

std::uint32_t be16(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 8) | p[1];
}
std::uint32_t be32(const unsigned char* p) {
    return (be16(p) << 16) | be16(p + 2);
}

std::optional<PixelSize> positive(std::uint32_t w, std::uint32_t h) {
    // Beyond this no surface could be made anyway; it also keeps the ints sane.
    constexpr std::uint32_t kMaxSide = 1u << 16;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
std::optional<PixelSize> jpegSize(std::ifstream& in) {
    for (int segments = 0; segments < 256; ++segments) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        while (c == 0xFF) c = in.get();  // fill bytes
        if (c == EOF) return std::nullopt;
        const int marker = c;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before a frame
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
        const std::uint32_t length = be16(len);
        if (length < 2) return std::nullopt;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            unsigned char sof[5];  // precision, height, width
            if (length < 7 || !in.read(reinterpret_cast<char*>(sof), 5)) return std::nullopt;
            return positive(be16(sof + 3), be16(sof + 1));
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PixelSize> readPixelSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), 2)) return std::nullopt;
    if (head[0] == 0xFF && head[1] == 0xD8) return jpegSize(in);
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in.read(reinterpret_cast<char*>(head.data()) + 2, 22)) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (head[i] != kPng[i]) return std::nullopt;
    // The first chunk is always IHDR, 13 bytes long.
    if (be32(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' ||
        head[15] != 'R')
        return std::nullopt;
    return positive(be32(&head[16]), be32(&head[20]));
}

}  // namespace engine
