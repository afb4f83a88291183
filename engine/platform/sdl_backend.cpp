#include "engine/platform/sdl_backend.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/display/image_decoder.h"
#include "engine/display/texture.h"
#include "engine/input/input.h"

namespace engine {

namespace {
// No SDL timer: the frame loop keeps its own time (SDL_GetTicks64 needs no subsystem), and the
// timer subsystem would start a thread of its own before the window opens.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// A frame later than this (a stall, a debugger) moves the clock by this much only.
constexpr double kMaxFrameMs = 250.0;
// On Linux a GPU shows up as a DRM device node; without one, GL could only run
// on the CPU, and merely trying it loads Mesa (tens of MB).
bool mayHaveGpu() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 ||
            entry.path().filename().string().rfind("card", 0) == 0)
            return true;
    return false;
#else
    return true;
#endif
}

// Whether a GL renderer runs on a CPU rasteriser (llvmpipe, softpipe, swrast).
bool isSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* raw = getString(kGlRenderer);
    if (!raw) return false;
    const std::string gl = reinterpret_cast<const char*>(raw);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

void SdlBackend::openWindow(int width, int height, const std::string& title) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
}

SdlBackend::SdlBackend(int windowWidth, int windowHeight, const std::string& title) {
    // Touches arrive as finger events; SDL's synthetic mouse events for them
    // would be a second finger, and synthetic touches from the mouse a third.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    // Audio is the audio module's alone: it starts and, without a sound card,
    // restarts SDL's audio subsystem on the dummy driver.

    // PELLIMORE_RENDERER=software|hardware overrides the choice below.
    const char* wanted = SDL_getenv("PELLIMORE_RENDERER");
    const bool forceSoftware = wanted && std::string(wanted) == "software";
    const bool forceHardware = wanted && std::string(wanted) == "hardware";
    if (forceHardware || (!forceSoftware && mayHaveGpu())) {
        openWindow(windowWidth, windowHeight, title);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        // A GL renderer on Mesa's CPU rasteriser is no GPU: it costs far more
        // memory and start-up than SDL's own software renderer.
        if (renderer_ && !forceHardware && isSoftwareGl(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!renderer_) {
        // Software rendering into the window surface, without a GL context behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!window_) openWindow(windowWidth, windowHeight, title);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = renderer_ != nullptr;
    }
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    }
    registerRenderer(renderer_);
    lastFrameTicks_ = SDL_GetTicks64();
}

SdlBackend::~SdlBackend() {
    unregisterRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

SDL_Surface* SdlBackend::softwareOutput() const {
    // The software renderer draws into the window's surface (made anew after a resize).
    return software_ ? SDL_GetWindowSurface(window_) : nullptr;
}

const char* SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?";
}

int SdlBackend::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlBackend::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

double SdlBackend::nextFrameTime(const Clock& clock) {
    // The first frame is drawn at once: start-up work already took its time.
    if (clock.frame() == 0) {
        lastFrameTicks_ = SDL_GetTicks64();
        return kFrameMs;
    }
    // Neither the software renderer nor every driver waits for vsync: hold 30 fps here.
    const std::uint64_t target = lastFrameTicks_ + static_cast<std::uint64_t>(kFrameMs);
    std::uint64_t now = SDL_GetTicks64();
    if (now < target) {
        SDL_Delay(static_cast<Uint32>(target - now));
        now = SDL_GetTicks64();
    }
    const double elapsed = static_cast<double>(now - lastFrameTicks_);
    lastFrameTicks_ = now;
    return clock.now() + std::min(elapsed, kMaxFrameMs);
}

void SdlBackend::pollEvents(Runtime& runtime) {
    Input& input = runtime.input();
    SDL_Event ev;
    int w = windowWidth(), h = windowHeight();
    // Mouse coordinates are in window points; the renderer may have more pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float mx = static_cast<float>(w) / std::max(1, ww),
                my = static_cast<float>(h) / std::max(1, wh);
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                runtime.quit();
                break;
            case SDL_WINDOWEVENT:
                // The window may have lost its pixels or changed size: the
                // next frame is drawn even if the scene stood still.
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        runtime.requestRedraw();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                runtime.requestRedraw();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    input.queueWindowTouch(TouchPhase::Began, 0, ev.button.x * mx,
                                           ev.button.y * my);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID && (ev.motion.state & SDL_BUTTON_LMASK))
                    input.queueWindowTouch(TouchPhase::Moved, 0, ev.motion.x * mx,
                                           ev.motion.y * my);
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    input.queueWindowTouch(TouchPhase::Ended, 0, ev.button.x * mx,
                                           ev.button.y * my);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                   : TouchPhase::Moved;
                // Finger ids start above the mouse's 0.
                const TouchId id = static_cast<TouchId>(ev.tfinger.fingerId) + 1;
                input.queueWindowTouch(phase, id, ev.tfinger.x * w, ev.tfinger.y * h);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (ev.key.repeat) break;
                KeyEvent k;
                const SDL_Keycode code = ev.key.keysym.sym;
                const bool back = code == SDLK_ESCAPE || code == SDLK_AC_BACK;
                k.key = back ? Key::Back : Key::Other;
                k.phase = ev.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up;
                k.name = back ? "back" : SDL_GetKeyName(code);
                input.queueKey(k);
                break;
            }
            default:
                break;
        }
    }
}

void SdlBackend::present() {
    SDL_RenderPresent(renderer_);
}

Color SdlBackend::readPixel(int windowX, int windowY) const {
    Uint32 p = 0;
    SDL_Rect r{windowX, windowY, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0)
        return {0, 0, 0, 0};
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f,
            (p >> 24) / 255.0f};
}

void SdlBackend::screenshot(const std::filesystem::path& file) const {
    const int w = windowWidth(), h = windowHeight();
    SurfacePtr s(makeArgbSurface(w, h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) !=
            0 ||
        !savePng(s.get(), file))
        throw std::runtime_error("cannot write screenshot " + file.string() + ": " +
                                 SDL_GetError());
}

}  // namespace engine
