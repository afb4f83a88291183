// The backend behind a runtime: where the renderer draws, how far the clock
// moves each frame, and where events come from. Two exist: the SDL window
// and the headless one used by tests.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/display/geometry.h"

namespace engine {

class Clock;
class Runtime;
struct RuntimeOptions;

class Backend {
  public:
    virtual ~Backend() = default;
    virtual SDL_Renderer* renderer() const = 0;
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    virtual bool isHeadless() const = 0;
    // The time of the next frame; the window backend waits here to keep 30 fps.
    virtual double nextFrameTime(const Clock& clock) = 0;
    // Moves window events into the runtime's input queue (and quit requests).
    virtual void pollEvents(Runtime& runtime) = 0;
    virtual void present() = 0;
    // The surface the software renderer draws into, which the frame may also
    // write to itself; null when the renderer draws elsewhere (a GPU).
    virtual SDL_Surface* softwareOutput() const { return nullptr; }

    // Reads the last drawn frame: one pixel (window pixels), or a PNG file.
    virtual Color readPixel(int windowX, int windowY) const;
    virtual void screenshot(const std::filesystem::path& file) const;
};

// Makes the backend the options ask for. Throws std::runtime_error with SDL's
// message when SDL cannot start.
std::unique_ptr<Backend> makeBackend(const RuntimeOptions& options);

}  // namespace engine
