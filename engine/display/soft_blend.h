// Blending straight onto a software renderer's pixels, for the two things its
// own blitters do slowly and every cross-fade does all over the window: a
// picture copied pixel for pixel at an alpha below 1, and a faded fill. The
// arithmetic is the renderer's own (the same truncating divisions by 255), so
// the pixels are the ones it would have made: eight at a time where the
// processor has AVX2, else four (SSE2) or one.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine::softblend {

// 32-bit pixels with red in bits 16-23: ARGB8888, or XRGB8888 (`hasAlpha`
// false: the top byte is written as 0, as the renderer does).
struct Target {
    std::uint32_t* pixels;
    int pitch;  // bytes
    int width, height;
    bool hasAlpha;
};

// On (the default), rows go eight pixels at a time where the processor has AVX2; off, every
// row takes the way of a processor without it, so that a test can try that way here too.
void allowWideRows(bool allowed);

// Whether blending onto this surface is supported here.
bool supports(const SDL_Surface* surface);
Target targetOf(SDL_Surface* surface);

// Straight-alpha ARGB8888 source pixels `w` x `h` (row stride `srcPitch`
// bytes) blended at `dstX, dstY` with their alpha scaled by `alpha` / 255,
// clipped to the target. `opaque`: every source pixel has alpha 255, which
// saves the per-pixel scaling (the same pixels).
void blendPicture(const Target& target, int dstX, int dstY, const std::uint32_t* src, int srcPitch,
                  int w, int h, std::uint8_t alpha, bool opaque = false);

// A rectangle filled with `colour` at its alpha, clipped to the target.
void blendFill(const Target& target, const SDL_Rect& rect, SDL_Color colour);

}  // namespace engine::softblend
