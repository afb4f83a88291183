/*
 * Builds textures in one of two forms, chosen by the renderer. On a software renderer the pixels
 * stay in a heap buffer until the first get() moves them into an SDL texture; on others the SDL
 * texture is made at once and no texels are kept. A flag shared between the renderer map and the
 * textures tells a texture whether its renderer still exists, so a renderer has to be registered
 * before textures are made for it. Every texture also takes a serial, recorded as live until the
 * texture dies or its pixels are rewritten.
 */
#include "engine/display/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace engine {

namespace {
std::map<SDL_Renderer*, std::shared_ptr<bool>>& renderers() {
    static std::map<SDL_Renderer*, std::shared_ptr<bool>> map;
    return map;
}

// Incremented before use, so the first serial is 1 and no texture has serial 0.
std::uint64_t lastSerial = 0;
std::uint64_t texturesMadeForRenderer = 0;

// The serials of the textures that exist now, with their pixels as they are.
struct LiveSerials {
    std::mutex lock;
    std::unordered_set<std::uint64_t> serials;
    // Raised under the lock but read without it by serialsEnded(), hence atomic.
    std::atomic<std::uint64_t> ended{0};

    void begin(std::uint64_t serial) {
        const std::lock_guard<std::mutex> hold(lock);
        serials.insert(serial);
    }
    void end(std::uint64_t serial) {
        const std::lock_guard<std::mutex> hold(lock);
        serials.erase(serial);
        ++ended;
    }
};
LiveSerials& live() {
    static LiveSerials serials;
    return serials;
}

// Whether every pixel of an ARGB8888 surface has alpha 255; stops at the first that has not.
bool allOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may exceed the width times 4, so the row is found on a byte
        // pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

// A failed query counts as not software, which sends the texture down the SDL path.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

bool Texture::isLive(std::uint64_t serial) {
    LiveSerials& l = live();
    const std::lock_guard<std::mutex> hold(l.lock);
    return l.serials.count(serial) != 0;
}

std::uint64_t Texture::serialsEnded() {
    return live().ended.load();
}

// Always a fresh flag: if a new renderer lands at an old one's address, textures of the old one
// keep their false flag.
void registerRenderer(SDL_Renderer* renderer) {
    renderers()[renderer] = std::make_shared<bool>(true);
}

// Textures share the flag, so they still read false after the map entry is gone. A texture
// destroyed after its renderer but before this call would hand SDL a texture already freed. An
// unknown renderer is ignored.
void unregisterRenderer(SDL_Renderer* renderer) {
    auto it = renderers().find(renderer);
    if (it == renderers().end()) return;
    *it->second = false;
    renderers().erase(it);
}

std::uint64_t Texture::madeForRendererCount() {
    return texturesMadeForRenderer;
}

Texture::Texture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, bool opaque)
    : renderer_(renderer),
      texture_(texture),
      width_(width),
      height_(height),
      serial_(++lastSerial),
      opaque_(opaque) {
    // A renderer that was not registered gets a private flag that nothing can clear, so its
    // textures count it as alive for good.
    auto it = renderers().find(renderer);
    rendererAlive_ = it != renderers().end() ? it->second : std::make_shared<bool>(true);
    live().begin(serial_);
}

Texture::~Texture() {
    live().end(serial_);
    // A destroyed renderer has already freed its textures.
    if (texture_ && rendererAlive_ && *rendererAlive_) SDL_DestroyTexture(texture_);
    // Independent of the renderer, so freed whatever the flag says; null once get() has moved the
    // pixels.
    SDL_free(own_);
}

SDL_Texture* Texture::get() const {
    // Nothing to move, or no renderer to move it to. A software texture that was not moved before
    // its renderer went returns null here.
    if (!own_ || !*rendererAlive_) return texture_;
    // The pixels move into the renderer's texture, which then holds the one copy, as the
    // renderer's own textures do: the frame reads them there from now on.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!t) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    void* texels = nullptr;
    int pitch = 0;
    // SDL wants the pitch in bytes: 100 pixels are passed as 400.
    if (SDL_UpdateTexture(t, nullptr, own_, texelPitch_ * 4) != 0 ||
        SDL_LockTexture(t, nullptr, &texels, &pitch) != 0) {
        SDL_DestroyTexture(t);
        throw std::runtime_error(std::string("cannot fill a texture: ") + SDL_GetError());
    }
    // Unlocked at once: on the software renderer the texels stay where they are for the
    // texture's life.
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Members change only after the steps that can fail, so a throw above leaves the texture as it
    // was and a later get() can try again.
    texture_ = t;
    texels_ = static_cast<const std::uint32_t*>(texels);
    texelPitch_ = pitch / 4;
    // Pointers taken earlier from texels() or pixelView() dangle from here on.
    SDL_free(own_);
    own_ = nullptr;
    ++texturesMadeForRenderer;
    return texture_;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Owns the converted copy until return; `surface` merely points into it.
    SurfacePtr converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(toArgbSurface(surface));
        surface = converted.get();
    }
    // On the software renderer the frame samples the pixels itself where the renderer's own
    // blitters and triangle filler would be slow, so they are held where it can reach them.
    if (isSoftware(renderer)) return soft(renderer, surface->w, surface->h, surface);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Opacity is read from the surface, as no texels are kept on this path.
    return std::shared_ptr<Texture>(
        new Texture(renderer, t, surface->w, surface->h, allOpaque(surface)));
}

std::shared_ptr<Texture> Texture::toFill(SDL_Renderer* renderer, int width, int height) {
    // Bad sizes give null here, where soft() would throw.
    if (!renderer || !isSoftware(renderer) || width <= 0 || height <= 0) return nullptr;
    return soft(renderer, width, height, nullptr);
}

std::shared_ptr<Texture> Texture::soft(SDL_Renderer* renderer, int width, int height,
                                       const SDL_Surface* pixels) {
    // Checked before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0)
        throw std::runtime_error("cannot make a texture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    // Through SDL's allocator, so that memory touched ahead (WarmPixels) is taken; not cleared,
    // as the renderer's own textures are: every pixel is copied or written next.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Multiplied as size_t: 40000 x 20000 pixels take 3,200,000,000 bytes, more than a 32-bit int
    // holds.
    auto* own =
        static_cast<std::uint32_t*>(SDL_malloc(rowBytes * static_cast<std::size_t>(height)));
    if (!own) throw std::runtime_error("cannot make a texture: out of memory");
    // Row by row, since the source rows may be padded while these are packed; that is why
    // texelPitch_ is simply the width.
    if (pixels)
        for (int y = 0; y < height; ++y)
            std::memcpy(
                reinterpret_cast<std::uint8_t*>(own) + rowBytes * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch, rowBytes);
    // Without source pixels the texture counts as not opaque until pixelsWritten() says otherwise.
    auto texture = std::shared_ptr<Texture>(
        new Texture(renderer, nullptr, width, height, pixels && allOpaque(pixels)));
    texture->own_ = own;
    texture->texels_ = own;
    texture->texelPitch_ = width;
    return texture;
}

// The caller frees the surface, and must stop using it once the texture dies or get() moves the
// pixels.
SDL_Surface* Texture::pixelView() const {
    if (!texels_) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(texels_), width_, height_, 32,
                                           texelPitch_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    return s;
}

// With no texels there is no view, and opaque_ keeps its value unless the writer passes true.
void Texture::pixelsWritten(bool opaque) {
    if (opaque)
        opaque_ = true;
    else if (SurfacePtr view{pixelView()})
        opaque_ = allOpaque(view.get());
    // What was kept of its old pixels (a stretched copy, a recorded command) is told apart.
    live().end(serial_);
    // With serial 5 here and 7 the last given out, the texture becomes 8 and isLive(5) turns
    // false.
    serial_ = ++lastSerial;
    live().begin(serial_);
}

std::shared_ptr<Texture> Texture::fromPremultiplied(SDL_Renderer* renderer, int width, int height,
                                                    const std::uint8_t* data, int stride) {
    // A copy, because unpremultiply() works in place and the caller's data is const.
    SurfacePtr s(makeArgbSurface(width, height));
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, data + y * stride,
                    static_cast<std::size_t>(width) * 4);
    unpremultiply(static_cast<std::uint8_t*>(s->pixels), width, height, s->pitch);
    return fromSurface(renderer, s.get());
}

void unpremultiply(std::uint8_t* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
            if (a == 0 || a == 255) continue;
            // Adding a / 2 rounds to nearest: c 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
            // channel above its alpha, such as 200 at 100, would give 510 and spill into the next
            // channel, so it is capped at 255.
            auto un = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            row[x] =
                (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
}

// Throws instead of returning null, so callers use the result unchecked; they own it and must free
// it.
SDL_Surface* makeArgbSurface(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    return s;
}

SDL_Surface* toArgbSurface(SDL_Surface* surface) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) throw std::runtime_error(std::string("cannot convert a surface: ") + SDL_GetError());
    return s;
}

}  // namespace engine
