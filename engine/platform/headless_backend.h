// Headless backend: no window (SDL's dummy video driver), a software
// renderer on an ARGB8888 surface, and exactly 1000/30 ms per frame, so
// tests are exact and pixel reads repeat byte for byte.
#pragma once

#include "engine/display/texture.h"
#include "engine/platform/backend.h"

namespace engine {

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend(int windowWidth, int windowHeight);
    ~HeadlessBackend() override;

    SDL_Renderer* renderer() const override { return renderer_; }
    int windowWidth() const override { return surface_->w; }
    int windowHeight() const override { return surface_->h; }
    bool isHeadless() const override { return true; }
    double nextFrameTime(const Clock& clock) override;
    void pollEvents(Runtime&) override {}
    void present() override;
    SDL_Surface* softwareOutput() const override { return surface_.get(); }

    Color readPixel(int windowX, int windowY) const override;
    // Packed ARGB8888 of one pixel.
    std::uint32_t pixelArgb(int windowX, int windowY) const;
    void screenshot(const std::filesystem::path& file) const override;
    SDL_Surface* surface() const { return surface_.get(); }
    // FNV-1a of the frame's pixels, for comparing frames cheaply.
    std::uint64_t frameHash() const;

  private:
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
