/*
 * Packs 32-bit ARGB pixels into a stream of words, row by row, and expands them again. Each piece
 * of a row starts with a word holding a count and flags; a run is followed by one pixel, a literal
 * stretch by all of its pixels. Packing may be spread over several calls, the packer remembering
 * the next row, and take() then moves the result out.
 */
#include "engine/display/pixel_runs.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {

// Shorter stretches of equal pixels are kept as they are: a little more memory than as runs, but a
// draw from the runs walks less than half the words of a board's frame.
constexpr int kShortestRun = 8;

// Counted down from the top, while textures count up from 1: the two never meet.
std::atomic<std::uint64_t> lastSerial{~std::uint64_t(0)};

}  // namespace

PixelRuns PixelRuns::pack(const SDL_Surface& pixels) {
    Packer packer(pixels.w, pixels.h);
    (void)packer.packRows(pixels, pixels.h);
    return packer.take();
}

PixelRuns::Packer::Packer(int width, int height) {
    out_.width_ = width;
    out_.height_ = height;
    // A negative height would turn into a huge size without the max.
    out_.rowStart_.reserve(std::size_t(std::max(height, 0)));
}

// Moves the result out, so the packer is spent afterwards; call it once packRows has returned
// true.
PixelRuns PixelRuns::Packer::take() {
    out_.words_.shrink_to_fit();
    out_.serial_ = lastSerial.fetch_sub(1);
    return std::move(out_);
}

bool PixelRuns::Packer::packRows(const SDL_Surface& pixels, int rows) {
    PixelRuns& out = out_;
    auto& words = out.words_;
    const int last = std::min(out.height_, y_ + std::max(rows, 0));
    for (; y_ < last; ++y_) {
        const int y = y_;
        out.rowStart_.push_back(std::uint32_t(words.size()));
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(pixels.pixels) + std::ptrdiff_t(y) * pixels.pitch);
        // Once false it stays false, and later rows skip the scan.
        if (out.opaque_)
            out.opaque_ =
                std::all_of(row, row + pixels.w, [](std::uint32_t p) { return p >> 24 == 255; });
        int x = 0, literalFrom = 0;
        // Writes the pixels from literalFrom up to `to`, those not yet covered by a piece, as one
        // literal stretch.
        auto flushLiterals = [&](int to) {
            if (to <= literalFrom) return;
            const bool opaque = std::all_of(row + literalFrom, row + to,
                                            [](std::uint32_t p) { return p >> 24 == 255; });
            words.push_back(std::uint32_t(to - literalFrom) | (opaque ? kOpaque : 0u));
            words.insert(words.end(), row + literalFrom, row + to);
        };
        while (x < pixels.w) {
            int end = x + 1;
            while (end < pixels.w && row[end] == row[x]) ++end;
            // For A B B and then nine C, the short pair joins the literals: a header and 3 pixels,
            // then a run header and C, 6 words for 12 pixels.
            if (end - x >= kShortestRun) {
                flushLiterals(x);
                words.push_back(kRun | std::uint32_t(end - x));
                words.push_back(row[x]);
                literalFrom = end;
            }
            x = end;
        }
        // Flushing here ends every piece within its row, so a row's counts add up to the width.
        flushLiterals(pixels.w);
    }
    return y_ == out.height_;
}

SurfacePtr PixelRuns::unpack() const {
    SurfacePtr s(makeArgbSurface(width_, height_));
    unpackInto(*s);
    return s;
}

// `out` must hold at least width_ x height_ 32-bit pixels. One pointer walks all the words, since
// each row's pieces end exactly where the next row's begin.
void PixelRuns::unpackInto(SDL_Surface& out) const {
    const std::uint32_t* w = words_.data();
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out.pixels) +
                                                     std::ptrdiff_t(y) * out.pitch);
        for (int x = 0; x < width_;) {
            const std::uint32_t count = *w & kCount;
            if (*w++ & kRun) {
                std::fill_n(row + x, count, *w++);
            } else {
                std::memcpy(row + x, w, count * sizeof(std::uint32_t));
                w += count;
            }
            x += int(count);
        }
    }
}

}  // namespace engine
