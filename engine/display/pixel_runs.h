// A picture's pixels held as runs of equal pixels: a mostly clear picture (an outline drawing)
// takes a small part of its full size, and unpacks to exactly the same pixels by fills and copies,
// or is drawn straight from its runs a row at a time (soft_blit.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/display/texture.h"

namespace engine {

class PixelRuns {
  public:
    // An ARGB8888 surface (the words are kept as they are); unpacked as one of the same size.
    static PixelRuns pack(const SDL_Surface& pixels);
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

}  // namespace engine
