// The scene manager (`stagrove`): moves from one scene to the next with an effect, loads and
// unloads scene modules, keeps objects a scene left on the stage from outliving it, and blocks
// touches while a change runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/timers.h"
#include "game/scenes/scene_module.h"

namespace engine {
class DisplayObject;
class Group;
class Rect;
class Runtime;
}  // namespace engine

namespace scenes {

inline constexpr std::string_view kErrorTitle = "Stagrove Class - ERROR";
inline constexpr std::string_view kErrorPrefix = "Stagrove ERROR: ";
// The start-up module's name: never a scene, never moved, never unloaded.
inline constexpr std::string_view kMainName = "main";

struct FadeColour {
    float r = 0, g = 0, b = 0;
    friend bool operator==(const FadeColour&, const FadeColour&) = default;
};
// "red", "green", "blue", "yellow", "pink", "white" (any case); anything else is black.
FadeColour fadeColour(std::string_view name);

class SceneManager {
  public:
    // Constructs a scene's module by name; null or a throw: the module cannot be loaded.
    using Loader = std::function<std::unique_ptr<SceneModule>(const std::string& name)>;
    // Called once when a change fails, with the message ("Stagrove ERROR: " + text) and whether
    // it is to be shown in an alert (`showDebug`) before the app stops.
    using FailureHandler = std::function<void(const std::string& message, bool showAlert)>;

    SceneManager(engine::Runtime& runtime, Loader loader);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Requests a change. The effect is "crossfade" (1000 ms), "fade" (through `colour`, 500 ms
    // each way) or anything else (a plain switch after `safeDelay`). True when the change started
    // or was ignored because one is under way; false when it failed.
    bool changeScene(const std::string& name, const std::string& effect = "",
                     FadeColour colour = {});
    bool changeScene(const SceneParams& params, const std::string& name,
                     const std::string& effect = "", FadeColour colour = {});

    const std::string& getCurrScene() const { return currentName_; }
    void changeFxTime(double ms) { fxTime_ = ms; }
    void changeSafeDelay(double ms) { safeDelay_ = ms; }
    double fxTime() const { return fxTime_; }
    double safeDelay() const { return safeDelay_; }

    // The manager's root group; start-up inserts it into its own root group.
    const std::shared_ptr<engine::Group>& stagroveView() const { return view_; }

    bool isChangingScene() const { return changing_; }
    // Whether the module of that scene is loaded (the back key asks about "title").
    bool isLoaded(std::string_view name) const;
    SceneModule* loadedModule(std::string_view name) const;

    // Failures are shown in an alert before the app stops (true), or the app stops at once.
    bool showDebug = true;
    void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

    // For tests and diagnostics.
    const std::shared_ptr<engine::Group>& currentView() const { return currentView_; }
    const std::shared_ptr<engine::Group>& nextView() const { return nextView_; }
    const std::shared_ptr<engine::Rect>& blocker() const { return blocker_; }
    const std::shared_ptr<engine::Group>& currentSceneGroup() const { return currentGroup_; }
    // The scene a direct child of the stage was tagged with ("" when not seen yet).
    std::string stageTag(const engine::DisplayObject& child) const;

  private:
    void restackLayers();
    void sweepStage(const std::string& tagForNew, const std::shared_ptr<engine::Group>& into);
    bool loadNext(const SceneParams& params);
    void completeChange();
    void unloadModule(const std::string& name);
    void holdDecodeAheadWhileTwoScenes();
    bool fail(const std::string& text);
    std::shared_ptr<engine::Group> freshView(float x) const;

    engine::Runtime& runtime_;
    Loader loader_;
    FailureHandler onFailure_;

    std::shared_ptr<engine::Group> view_;
    std::shared_ptr<engine::Group> currentView_;
    std::shared_ptr<engine::Group> nextView_;
    std::shared_ptr<engine::Group> blockerLayer_;
    std::shared_ptr<engine::Group> effectLayer_;
    std::shared_ptr<engine::Rect> blocker_;

    std::string currentName_{kMainName};
    std::string nextName_{kMainName};
    std::string requestedName_;
    std::shared_ptr<engine::Group> currentGroup_;
    std::shared_ptr<engine::Group> nextGroup_;
    bool changing_ = false;
    double fxTime_ = 500;
    double safeDelay_ = 100;

    std::map<std::string, std::unique_ptr<SceneModule>, std::less<>> loaded_;
    // Unloaded modules wait here for the clean-up pass, `fxTime` after their unload.
    std::map<std::uint64_t, std::unique_ptr<SceneModule>> unloading_;
    std::uint64_t unloadTicket_ = 0;
    std::map<std::weak_ptr<engine::DisplayObject>, std::string, std::owner_less<>> tags_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace scenes
