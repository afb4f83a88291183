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

namespace engine {
class PixelRuns;
}

namespace engine::softblit {

// Each row of a picture as runs of wholly clear, wholly opaque and mixed
// pixels, so that a blit skips the clear ones and copies the opaque ones
// without looking at them (the board's frame is half clear, half opaque;
// the snow scenes' verge 99 % clear). Runs shorter than a few pixels are
// left in the mixed ones around them.
struct AlphaRuns {
    enum class Kind : std::uint8_t { Clear, Opaque, Mixed };
    struct Run {
        int x0, x1;  // [x0, x1)
        Kind kind;
    };
    std::vector<std::uint32_t> rowStart;  // one a row, and the end
    std::vector<Run> runs;

    static AlphaRuns of(const std::uint32_t* pixels, int pitch, int w, int h);
    std::size_t bytes() const;
};

// Straight-alpha ARGB8888 pixels `w` x `h` (row stride `srcPitch` bytes)
// blended at `dstX, dstY`, clipped to the target: clear pixels leave the
// target alone, opaque ones replace it, the rest are mixed by their alpha.
// `runs`, if given, are those of the picture these pixels lie in, their
// first pixel at (`runX`, `runY`) of it.
void blendPixelAlpha(const softblend::Target& target, int dstX, int dstY, const std::uint32_t* src,
                     int srcPitch, int w, int h, const AlphaRuns* runs = nullptr, int runX = 0,
                     int runY = 0);

// The same pixels copied as they are, only where they fall inside `within`.
void copyPixels(const softblend::Target& target, int dstX, int dstY, const std::uint32_t* src,
                int srcPitch, int w, int h, const SDL_Rect& within);

// The part `part` of a picture held as runs, unstretched, at `dstX, dstY`, clipped to the target:
// at `alpha` 255 the pixels blendPixelAlpha gives for the same pixels unpacked, below it those of
// softblend::blendPicture (a picture that is not wholly opaque). Clear runs are passed over and
// opaque ones filled; pixels held as they are are blended from the runs themselves.
void blendRuns(const softblend::Target& target, int dstX, int dstY, const PixelRuns& runs,
               const SDL_Rect& part, std::uint8_t alpha);

// Part of a texture's pixels, as the renderer is asked to draw it.
struct SourceRect {
    const std::uint32_t* texels;  // the whole texture, straight alpha
    int texelPitch;               // pixels
    int textureWidth, textureHeight;
    std::uint64_t serial;  // tells textures apart
    SDL_Rect rect;
};

// What the replays keep of the pictures they draw: stretched copies made
// during one replay and kept for the next, each dropped after a replay that
// did not draw it; the alpha runs of textures, the premultiplied texels of
// additive particles' textures, each kept within a budget, and the lit radii
// of the textures the span filler draws.
class StretchCache {
  public:
    // `source` stretched to `w` x `h` as the renderer stretches it (linear),
    // with its row stride in pixels; null if it cannot be made. `runs`, if
    // given, gets the copy's alpha runs once it is drawn again (else null).
    const std::uint32_t* stretched(const SourceRect& source, int w, int h, int& pitch,
                                   const AlphaRuns** runs = nullptr);
    // A texture's texels premultiplied by their alpha (`premultiply`, same
    // pitch), made at its first call and kept within a budget, which only
    // lets go of textures the current replay has not drawn.
    const std::uint32_t* premultipliedOf(std::uint64_t serial, const std::uint32_t* texels,
                                         int pitch, int w, int h);
    // A texture's `litRadius`, worked out at its first call.
    float litRadiusOf(std::uint64_t serial, const std::uint32_t* texels, int pitch, int w, int h);
    // The alpha runs of a whole texture, worked out at its first call.
    const AlphaRuns& runsOf(std::uint64_t serial, const std::uint32_t* texels, int pitch, int w,
                            int h);
    // A copy the next replay will ask stretched() for.
    struct Wanted {
        SourceRect source;
        int w, h;
    };
    // Makes those not held yet, within the budget, side by side on worker threads (all joined
    // before it returns); each is kept through the end of the next replay even if it does not
    // draw it. The texels they are made from are read only while this runs.
    void makeAhead(const std::vector<Wanted>& wanted);
    // Ends a replay: copies it did not use are let go, and whatever is kept for textures that
    // no longer exist.
    void endFrame();
    std::size_t bytesHeld() const;
    // How many copies stretched() had to make itself, not found made (for tests).
    std::size_t stretchedWhenDrawn() const { return stretchedWhenDrawn_; }
    // How many premultiplied copies were made so far (for tests).
    std::size_t premultipliedMade() const { return premultipliedMade_; }

  private:
    struct Entry {
        std::uint64_t serial;
        SDL_Rect rect;
        int w, h;
        std::vector<std::uint32_t> pixels;
        AlphaRuns runs;
        bool used;
        bool isCopyOf(const SourceRect& source, int width, int height) const;
    };
    struct Runs {
        std::uint64_t serial;
        AlphaRuns runs;
        std::uint64_t lastUsed;
    };
    static const AlphaRuns* runsOfCopy(Entry& e);
    Entry* find(const SourceRect& source, int w, int h);
    struct Premultiplied {
        std::uint64_t serial;
        std::vector<std::uint32_t> texels;
        bool used;  // in the current replay
    };
    std::vector<Entry> entries_;
    std::vector<Premultiplied> premultiplied_;  // the latest made last
    std::vector<Runs> runs_;
    struct Radius {
        std::uint64_t serial;
        float radius;
    };
    std::vector<Radius> radii_;  // the latest used last
    std::uint64_t runsClock_ = 0;
    std::size_t premultipliedMade_ = 0;
    std::size_t stretchedWhenDrawn_ = 0;
    std::uint64_t endedSeen_ = 0;  // Texture::serialsEnded() at the last look
};

}  // namespace engine::softblit
