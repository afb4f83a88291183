// A picture's pixels held as runs of equal pixels: a mostly clear picture (an outline drawing)
// takes a small part of its full size, and unpacks to exactly the same pixels by fills and copies.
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
    std::size_t bytes() const { return words_.size() * sizeof(std::uint32_t); }

  private:
    int width_ = 0, height_ = 0;
    // Per row, from the left: a count word, then one pixel for a run of that many equal pixels
    // (top bit set) or that many pixels as they are.
    std::vector<std::uint32_t> words_;
};

}  // namespace engine
