// Masks: a greyscale picture whose white, opaque pixels show the masked image
// and whose black or transparent pixels hide it (coverage = luminance x alpha).
// Outside the mask picture everything is hidden. The mask is composed once
// on the CPU into the texture that is drawn, and decides masked hit-testing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/texture.h"

namespace engine {

class Runtime;

class Mask {
  public:
    // The file named in full; one mask pixel covers one local unit of the
    // image it is set on (times the mask scale). Throws AssetError. Decoded
    // once per run: masks stay cached for the next visit (there are few, and
    // they are a byte a pixel).
    [[nodiscard]] static std::shared_ptr<Mask> load(Runtime& runtime, const std::string& file);
    // Several at once, in order: those not cached yet are decoded side by
    // side on worker threads, all joined before this returns.
    [[nodiscard]] static std::vector<std::shared_ptr<Mask>> loadAll(
        Runtime& runtime, const std::vector<std::string>& files);
    // From a surface (tests, generated masks).
    [[nodiscard]] static std::shared_ptr<Mask> fromSurface(SDL_Surface* surface,
                                                           std::string file = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& file() const { return file_; }
    // Coverage 0..255 at mask pixel (px, py); 0 outside the mask.
    std::uint8_t coverage(int px, int py) const;

  private:
    Mask() = default;
    // Coverage straight from straight-alpha RGBA bytes.
    void setPixels(int width, int height, const std::uint8_t* rgba, std::size_t stride);
    std::string file_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> coverage_;
};

using MaskPtr = std::shared_ptr<Mask>;

// Where a mask sits on an image: its centre lies `offset` local units from
// the image's centre, and it is scaled by `scale`.
struct MaskPlacement {
    float offsetX = 0, offsetY = 0;
    float scaleX = 1, scaleY = 1;
};

// Mask coverage (0..255) at a point of the image's local box, the box given
// by its size (the mask centre sits at the box centre plus the offset).
std::uint8_t maskCoverageAt(const Mask& mask, const MaskPlacement& placement, float boxWidth,
                            float boxHeight, float boxX, float boxY);

// Composes source pixels (`src`, region `srcRect`, shown on a local box of
// boxWidth x boxHeight whose part `destX, destY, destW, destH` the region
// covers) with the mask: a new ARGB8888 surface of the region's pixel size,
// alpha multiplied by the coverage.
SurfacePtr composeMasked(SDL_Surface* src, const SDL_Rect& srcRect, const Mask& mask,
                         const MaskPlacement& placement, float boxWidth, float boxHeight,
                         float destX, float destY, float destW, float destH);
// The same into `out`, a surface of the region's pixel size made by the
// caller: it calls nothing of SDL, so it may run on a worker thread.
void composeMaskedInto(SDL_Surface* out, SDL_Surface* src, const SDL_Rect& srcRect,
                       const Mask& mask, const MaskPlacement& placement, float boxWidth,
                       float boxHeight, float destX, float destY, float destW, float destH);

}  // namespace engine
