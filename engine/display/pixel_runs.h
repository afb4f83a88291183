// A picture's pixels held as runs of equal pixels: a mostly clear picture (an outline drawing)
// takes a small part of its full size, and unpacks to exactly the same pixels by fills and copies,
// or is drawn straight from its runs a row at a time (soft_blit.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/display/texture.h"

namespace engine {

class PixelRuns {
  public:
    // An ARGB8888 surface (the words are kept as they are); unpacked as one of the same size.
    static PixelRuns pack(const SDL_Surface& pixels);
    // The same a few rows at a time, so that packing a big picture can stop where the time lent
    // to it ends and go on later.
    class Packer;
    SurfacePtr unpack() const;
    // Into an ARGB8888 surface of the same size made by the caller (a texture's own pixels).
    void unpackInto(SDL_Surface& out) const;
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const { return (words_.size() + rowStart_.size()) * sizeof(std::uint32_t); }
    // Every pixel fully opaque.
    bool isOpaque() const { return opaque_; }
    // Unique for the run, as a texture's serial is (and never one of theirs): tells these runs
    // from others made later at the same address.
    std::uint64_t serial() const { return serial_; }
    // Row `y`'s words, read as the comment below says, covering `width()` pixels.
    const std::uint32_t* row(int y) const { return words_.data() + rowStart_[std::size_t(y)]; }
    // A stretch of one row, cut to the columns asked for: [from, to), and `pixels` at the run's one
    // pixel (`run`) or at the stretch's first pixel as it is (`opaque` where all of those are).
    struct Stretch {
        int from, to;
        bool run, opaque;
        const std::uint32_t* pixels;
    };
    // Calls fn(Stretch) for each stretch of row `y` that meets columns [from, to), left to right.
    template <class Fn>
    void forEachStretch(int y, int from, int to, Fn&& fn) const {
        const std::uint32_t* w = row(y);
        for (int x = 0; x < to;) {
            const std::uint32_t word = *w++;
            const int count = static_cast<int>(word & kCount);
            const bool run = (word & kRun) != 0;
            const int a = std::max(x, from), b = std::min(x + count, to);
            if (a < b) fn(Stretch{a, b, run, !run && (word & kOpaque) != 0, run ? w : w + (a - x)});
            w += run ? 1 : count;
            x += count;
        }
    }
    static constexpr std::uint32_t kRun = 0x80000000u;
    // On pixels held as they are: every one of them is opaque.
    static constexpr std::uint32_t kOpaque = 0x40000000u;
    static constexpr std::uint32_t kCount = 0x3fffffffu;

  private:
    int width_ = 0, height_ = 0;
    // Per row, from the left: a count word, then one pixel for a run of that many equal pixels
    // (kRun set) or that many pixels as they are (kOpaque set where all are opaque).
    std::vector<std::uint32_t> words_;
    std::vector<std::uint32_t> rowStart_;  // each row's first word
    bool opaque_ = true;
    std::uint64_t serial_ = 0;
};

class PixelRuns::Packer {
  public:
    Packer(int width, int height);
    // Packs the next `rows` rows of `pixels` (of the size given); true once all are packed.
    bool packRows(const SDL_Surface& pixels, int rows);
    // What the runs packed so far take: they only grow.
    std::size_t bytes() const { return out_.bytes(); }
    PixelRuns take();

  private:
    PixelRuns out_;
    int y_ = 0;
};

}  // namespace engine
