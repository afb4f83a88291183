// Unturned pictures at full alpha blended straight onto a software renderer's
// pixels, as its own per-pixel-alpha blitter does (the same arithmetic), and
// stretched ones through a copy made by the renderer's own linear stretch and
// kept while the picture is drawn at that size frame after frame: the
// renderer stretches into a new scratch surface for every such draw.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/soft_blend.h"

namespace engine::softblit {

// Straight-alpha ARGB8888 pixels `w` x `h` (row stride `srcPitch` bytes)
// blended at `dstX, dstY`, clipped to the target: clear pixels leave the
// target alone, opaque ones replace it, the rest are mixed by their alpha.
void blendPixelAlpha(const softblend::Target& target, int dstX, int dstY, const std::uint32_t* src,
                     int srcPitch, int w, int h);

// The same pixels copied as they are, only where they fall inside `within`.
void copyPixels(const softblend::Target& target, int dstX, int dstY, const std::uint32_t* src,
                int srcPitch, int w, int h, const SDL_Rect& within);

// Part of a texture's pixels, as the renderer is asked to draw it.
struct SourceRect {
    const std::uint32_t* texels;  // the whole texture, straight alpha
    int texelPitch;               // pixels
    int textureWidth, textureHeight;
    std::uint64_t serial;  // tells textures apart
    SDL_Rect rect;
};

// Stretched copies made during one replay and kept for the next, each
// dropped after a replay that did not draw it.
class StretchCache {
  public:
    // `source` stretched to `w` x `h` as the renderer stretches it (linear),
    // with its row stride in pixels; null if it cannot be made.
    const std::uint32_t* stretched(const SourceRect& source, int w, int h, int& pitch);
    // Ends a replay: copies it did not use are let go.
    void endFrame();
    std::size_t bytesHeld() const;

  private:
    struct Entry {
        std::uint64_t serial;
        SDL_Rect rect;
        int w, h;
        std::vector<std::uint32_t> pixels;
        bool used;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::softblit
