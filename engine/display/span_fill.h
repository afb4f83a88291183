// Textured triangles filled straight onto 32-bit pixels, row by row: only the
// pixels whose centres lie inside a triangle are touched (top-left rule, so
// two triangles sharing an edge never both draw a pixel), each sampled at its
// nearest texel, tinted and faded by the triangle's colour. The software
// renderer's own filler visits every pixel of a triangle's bounding box.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// 0xAARRGGBB words; `pitch` in words.
struct PixelTarget {
    std::uint32_t* pixels;
    int pitch, width, height;
};
struct TexelSource {
    const std::uint32_t* pixels;  // straight alpha
    int pitch, width, height;
    // The same texels with their colour premultiplied by their alpha (same
    // pitch), if at hand: untinted additive triangles are then added with one
    // multiply a channel instead of two.
    const std::uint32_t* premultiplied = nullptr;
    // Every texel with any alpha lies within this distance of the texture's
    // centre, in texels (`litRadius`), if known (negative if not): a row then
    // only visits the pixels whose samples fall within it.
    float litRadius = -1;
};

// `texels` (`pitch` in words) with their colour premultiplied by their alpha,
// rounded, the alpha kept: what `TexelSource::premultiplied` wants.
std::vector<std::uint32_t> premultiply(const std::uint32_t* texels, int pitch, int w, int h);

// The distance from the texture's centre to the farthest corner of any texel
// with alpha, in texels: 0 if there is none.
float litRadius(const std::uint32_t* texels, int pitch, int w, int h);

enum class SpanBlend { Blend, Add };

// Whether `fillTriangles` draws these as the renderer would: every triangle
// one colour, blended normally or additively.
bool spanFillable(SDL_BlendMode blend, const SDL_Vertex* vertices, std::size_t count);

// Triangles of three vertices each: positions in target pixels, texture
// coordinates as fractions of the texture; each drawn with its first
// vertex's colour. Pixels outside the target are left alone.
void fillTriangles(const PixelTarget& target, const TexelSource& texture, SpanBlend blend,
                   const SDL_Vertex* vertices, std::size_t count);

// The same, blended normally, for triangles whose texture is shown at least
// twice its size each way: they are filled at half the target's resolution
// into a layer (`layer` is scratch, kept by the caller), which is then laid
// over the target once, each layer pixel on two by two target pixels. No
// texel is lost, and where such triangles overlap, as big soft particles do,
// each target pixel is blended once. False (nothing drawn) if the triangles
// are not magnified enough.
bool fillMagnifiedTriangles(const PixelTarget& target, const TexelSource& texture,
                            const SDL_Vertex* vertices, std::size_t count,
                            std::vector<SDL_Vertex>& scratch, std::vector<std::uint32_t>& layer);

}  // namespace engine
