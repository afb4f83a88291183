// The SDL2 window backend: a resizable window whose content stays
// letterboxed, a hardware renderer where there is a GPU (SDL's software
// renderer otherwise, also in place of GL on a CPU rasteriser; the
// PELLIMORE_RENDERER=software|hardware environment variable overrides),
// real time capped at 30 frames a second by its own limiter.
#pragma once

#include <string>

#include "engine/platform/backend.h"

namespace engine {

class SdlBackend : public Backend {
  public:
    SdlBackend(int windowWidth, int windowHeight, const std::string& title);
    ~SdlBackend() override;

    SDL_Renderer* renderer() const override { return renderer_; }
    int windowWidth() const override;
    int windowHeight() const override;
    bool isHeadless() const override { return false; }
    double nextFrameTime(const Clock& clock) override;
    void pollEvents(Runtime& runtime) override;
    void present() override;
    SDL_Surface* softwareOutput() const override;
    void screenshot(const std::filesystem::path& file) const override;
    Color readPixel(int windowX, int windowY) const override;

    SDL_Window* window() const { return window_; }
    const char* rendererName() const;

  private:
    void openWindow(int width, int height, const std::string& title);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::uint64_t lastFrameTicks_ = 0;
    bool software_ = false;
};

}  // namespace engine
