// The Runtime owns one run of the engine: clock, timers, frame listeners,
// tweens, the stage, input, the image cache, the random source and the
// backend (a window, or headless for tests). One frame is one step().
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/connection.h"
#include "engine/core/frame_listeners.h"
#include "engine/core/listener_list.h"
#include "engine/core/random.h"
#include "engine/core/timers.h"
#include "engine/core/tweens.h"

namespace engine {

class Backend;
class Display;
class DisplayObject;
namespace softblit {
class StretchCache;
}
class DrawList;
class Group;
class ImageCache;
class Input;
class Sprite;

enum class BackendKind { Headless, Window };

struct RuntimeOptions {
    BackendKind backend = BackendKind::Headless;
    int windowWidth = 480;  // pixels; the window backend may be resized later
    int windowHeight = 320;
    float contentWidth = 480;  // logical points
    float contentHeight = 320;
    // Pixels per point used to choose image variants; 0 = the letterbox scale.
    double contentScale = 0;
    // Asset folders, searched in order after $PELLIMORE_ASSETS (when readAssetEnv).
    std::vector<std::filesystem::path> assetPaths;
    bool readAssetEnv = true;
    std::filesystem::path dataDir;  // for storage; empty = the platform's default
    std::uint64_t seed = 0;
    std::string title = "Pellimore Puzzles";
};

// Where a subsystem outside core may hook into each frame.
enum class FramePhase {
    BeforeInput,  // after the clock advanced, before queued input is dispatched
    BeforeDraw,   // after tweens and sprites, before the stage is drawn
    AfterDraw,    // after the overlay was drawn, before presenting
    Idle,         // after a frame that drew nothing new, until idleDeadline()
};

// Base of the services that other modules attach to a runtime (audio,
// particles, storage, alerts, system). See Runtime::service().
class Service {
  public:
    virtual ~Service() = default;
};

class Runtime {
  public:
    [[nodiscard]] static std::unique_ptr<Runtime> create(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const RuntimeOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    Timers& timers() { return timers_; }
    FrameListeners& frameListeners() { return frameListeners_; }
    Tweens& tweens() { return tweens_; }
    Random& random() { return random_; }
    Group& stage() { return *stage_; }
    std::shared_ptr<Group> stagePtr() { return stage_; }
    // Drawn above the stage and hit-tested before it (the alert overlay lives here).
    Group& overlay() { return *overlay_; }
    std::shared_ptr<Group> overlayPtr() { return overlay_; }
    Input& input() { return *input_; }
    ImageCache& images() { return *images_; }
    Display& display() { return *display_; }
    Backend& backend() { return *backend_; }

    // Runs exactly one frame: clock, input, timers, frame listeners, tweens,
    // sprites, draw, present. The draw and the present are skipped when the
    // frame would show exactly what was presented last.
    void step();
    // Draws the stage as it stands and presents it, outside the frame loop:
    // no time passes and nothing runs. For a first picture before start-up
    // work that it does not need; the next frame draws only if it differs.
    void presentNow();
    // Makes ahead, side by side on worker threads all joined before it returns, the stretched
    // copies of pictures that the next frame's drawing would make one after another: for the
    // stage as it stands and for `arriving`, a group about to be shown at the stage's origin
    // (a scene being made passes its own). Software renderer only. Nothing reaches the screen,
    // but each visible object's drawSelf runs as in a frame (a picture not made ready yet is
    // decoded there, a text laid out).
    void prepareStretchedCopies(DisplayObject& arriving);
    // The stretched copies the frames' drawing keeps (for tests and benchmarks).
    const softblit::StretchCache& stretchedCopies() const;
    // The next frame is drawn and presented even if nothing changed (the
    // window was exposed, resized or restored and may have lost its pixels).
    void requestRedraw() { redraw_ = true; }
    // Frames that draw nothing new lend the rest of their time to work queued for later (the
    // image cache's prefetch first, then the Idle hooks), up to this much of it. A frame that
    // drew lends what is left of this much time since its start to the pictures decoded ahead
    // (ImageCache::decodeNextAhead) only.
    static constexpr std::chrono::milliseconds kIdleBudget{10};
    // While the Idle hooks run: the moment their frame's share of idle work ends.
    std::chrono::steady_clock::time_point idleDeadline() const { return idleDeadline_; }
    // Frames drawn and presented so far.
    std::uint64_t drawnFrames() const { return drawnFrames_; }
    // The wall clock at the end of the first present (the epoch before it).
    std::chrono::system_clock::time_point firstPresentAt() const { return firstPresentAt_; }
    // Draw commands of the last drawn frame: recorded, and drawn (the others
    // lay wholly under opaque pictures or outside the window).
    std::size_t recordedCommands() const;
    std::size_t drawnCommands() const { return drawnCommands_; }
    // The windowed loop: steps until quit() (or the window is closed).
    void run();
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Hooks of other subsystems into the frame, in the order they were added.
    Connection addFrameHook(FramePhase phase, std::function<void()> fn);

    // The service of type T, made on first use as T(Runtime&). Services are
    // destroyed before the display, in reverse order of creation.
    template <class T>
    T& service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        serviceOrder_.push_back(std::type_index(typeid(T)));
        services_.emplace(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    // Engine internal: a playing sprite asks to be advanced every frame.
    void trackSprite(std::weak_ptr<Sprite> sprite);

    template <class T>
    bool hasService() const {
        return services_.count(std::type_index(typeid(T))) != 0;
    }

  private:
    explicit Runtime(RuntimeOptions options);
    void runHooks(FramePhase phase);
    // Records the stage and overlay; replays and presents them when they
    // differ from what was presented last (or a redraw was asked for).
    // True when it drew and presented.
    bool drawAndPresent(double now);
    void runIdleWork();

    RuntimeOptions options_;
    Clock clock_;
    Timers timers_{clock_};
    FrameListeners frameListeners_;
    Tweens tweens_{clock_};
    Random random_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<ImageCache> images_;
    std::shared_ptr<Group> stage_;
    std::shared_ptr<Group> overlay_;
    std::unique_ptr<Input> input_;
    ListenerList<void()> hooks_[4];
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<std::weak_ptr<Sprite>> sprites_;
    // This frame's drawing and the last presented one.
    std::unique_ptr<DrawList> drawing_, presented_;
    bool redraw_ = true;
    std::chrono::steady_clock::time_point idleDeadline_{};
    std::uint64_t drawnFrames_ = 0;
    std::chrono::system_clock::time_point firstPresentAt_{};
    std::size_t drawnCommands_ = 0;
    bool quit_ = false;
};

}  // namespace engine
