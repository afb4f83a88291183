/*
 * Runs the engine without a window: SDL's software renderer draws into a surface owned here, and
 * pixel reads, screenshots and the frame hash take their data straight from that surface. Frame
 * times follow from the frame count and not from real time, so a run doesn't depend on the
 * machine's speed.
 */
#include "engine/platform/headless_backend.h"

#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/display/image_decoder.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int windowWidth, int windowHeight) {
    // The dummy driver: no window and no display needed.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL (headless) could not start: ") + SDL_GetError());
    surface_.reset(makeArgbSurface(windowWidth, windowHeight));
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (!renderer_) {
        // The destructor doesn't run when a constructor throws, so the subsystems are given back
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    registerRenderer(renderer_);
}

HeadlessBackend::~HeadlessBackend() {
    // The renderer draws into the surface, so it must go first.
    unregisterRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    surface_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

// Frame n is at exactly n * 1000/30 ms: no drift, whatever the frame count.
double HeadlessBackend::nextFrameTime(const Clock& clock) {
    return static_cast<double>(clock.frame() + 1) * kFrameMs;
}

void HeadlessBackend::present() {
    SDL_RenderPresent(renderer_);
}

std::uint32_t HeadlessBackend::pixelArgb(int windowX, int windowY) const {
    if (windowX < 0 || windowY < 0 || windowX >= surface_->w || windowY >= surface_->h) return 0;
    // Rows are pitch bytes apart, which can be more than four times the width.
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + windowY * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[windowX];
}

Color HeadlessBackend::readPixel(int windowX, int windowY) const {
    const std::uint32_t p = pixelArgb(windowX, windowY);
    // For example, 0xFF0000FF gives red 0, green 0, blue 1 and alpha 1.
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f,
            (p >> 24) / 255.0f};
}

void HeadlessBackend::screenshot(const std::filesystem::path& file) const {
    if (!savePng(surface_.get(), file))
        throw std::runtime_error("cannot write screenshot " + file.string() + ": " +
                                 SDL_GetError());
}

std::uint64_t HeadlessBackend::frameHash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < surface_->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        // Hashes only the w * 4 pixel bytes of each row, because padding up to the pitch could
        // differ between equal frames.
        for (int i = 0; i < surface_->w * 4; ++i) h = (h ^ row[i]) * 1099511628211ull;
    }
    return h;
}

}  // namespace engine
