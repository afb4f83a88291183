// GPU textures made from straight-alpha ARGB8888 pixels, and the conversion
// from cairo's premultiplied pixels. A texture outliving its renderer is safe.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace engine {

class Texture {
  public:
    // The surface is converted to ARGB8888 if needed; its alpha must be straight.
    static std::shared_ptr<Texture> fromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // Pixels as cairo gives them (ARGB32, premultiplied, native endian).
    static std::shared_ptr<Texture> fromPremultiplied(SDL_Renderer* renderer, int width, int height,
                                                      const std::uint8_t* data, int stride);
    // On the software renderer, a texture whose pixels are to be written in
    // place, through pixelView(), so that a decoded picture needs no copy of
    // its own beside it; pixelsWritten() once they are. They start uncleared: the
    // writer sets every one. Null on other renderers.
    static std::shared_ptr<Texture> toFill(SDL_Renderer* renderer, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The renderer's own texture. On the software renderer the pixels are held apart from it
    // (texels()) until the renderer itself must draw them: most draws there sample the texels
    // and never need it. Then they move into it (texels() and pixelView() change, once).
    SDL_Texture* get() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the run: tells a new texture from a freed one at the same address.
    std::uint64_t serial() const { return serial_; }
    // Whether a texture with this serial exists (with the pixels the serial was given for), so
    // that what is kept by serial can be let go once it is not; and how many serials have ended
    // so far, to tell when to look.
    static bool isLive(std::uint64_t serial);
    static std::uint64_t serialsEnded();
    // Every pixel fully opaque: drawn at full alpha it needs no blending and
    // hides what lies below.
    bool isOpaque() const { return opaque_; }
    // On the software renderer, the texture's own ARGB8888 pixels (straight
    // alpha), so the frame can sample them itself; they stay put for its life but for one
    // move (see get()), so ask again after a draw. Null on other renderers. `texelPitch` is in
    // pixels.
    const std::uint32_t* texels() const { return texels_; }
    int texelPitch() const { return texelPitch_; }
    // A surface over the texels (they stay the texture's: freeing the surface
    // leaves them); null on other renderers.
    SDL_Surface* pixelView() const;
    // After the texels were written in place: what isOpaque() says is read again (unless the
    // writer knows them `opaque`, every one), and the texture takes a new serial, as a new
    // texture would.
    void pixelsWritten(bool opaque = false);

    // On the software renderer: whether the renderer's own texture has been made (for a draw
    // the renderer does itself), for this texture and for all so far.
    bool madeForRenderer() const { return texture_ != nullptr; }
    static std::uint64_t madeForRendererCount();

  private:
    Texture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, bool opaque);
    // A texture on the software renderer: texels of its own, which stay put for its life,
    // copied from `pixels` (ARGB8888) where given; the renderer's texture comes with get().
    static std::shared_ptr<Texture> soft(SDL_Renderer* renderer, int width, int height,
                                         const SDL_Surface* pixels);
    SDL_Renderer* renderer_;
    mutable SDL_Texture* texture_;
    int width_, height_;
    // The software renderer's texels, SDL_malloc'd, until they move into texture_.
    mutable std::uint32_t* own_ = nullptr;
    mutable const std::uint32_t* texels_ = nullptr;
    mutable int texelPitch_ = 0;
    std::uint64_t serial_;
    bool opaque_;
    std::shared_ptr<const bool> rendererAlive_;
};

// Straight alpha from premultiplied ARGB32 pixels, in place.
void unpremultiply(std::uint8_t* data, int width, int height, int stride);

// Backends call these around a renderer's life so textures know whether
// their renderer still exists.
void registerRenderer(SDL_Renderer* renderer);
void unregisterRenderer(SDL_Renderer* renderer);

// A new ARGB8888 surface (straight alpha), or a converted copy of `surface`.
SDL_Surface* makeArgbSurface(int width, int height);
SDL_Surface* toArgbSurface(SDL_Surface* surface);

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace engine
