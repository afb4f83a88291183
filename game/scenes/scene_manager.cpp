/*
 * Runs the change from one scene to the next. `changeScene` gathers the leaving scene's loose
 * stage objects, shows the touch blocker, loads and builds the new scene in the next view and
 * starts an effect; when the effect ends, `completeChange` cleans the old scene and moves the new
 * group into the current view. A left module is destroyed only after a further delay. `changing_`
 * covers the time from request to completion, and callbacks that fire later check `alive_`, since
 * the manager may be gone by then.
 */
#include "game/scenes/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/memory.h"
#include "engine/core/runtime.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image_cache.h"
#include "engine/display/rect.h"
#include "game/shell/log.h"

namespace scenes {
namespace {

struct NamedColour {
    std::string_view name;
    FadeColour colour;
};
constexpr NamedColour kFadeColours[] = {
    {"red", {1, 0, 0}},    {"green", {0, 1, 0}}, {"blue", {0, 0, 1}},
    {"yellow", {1, 1, 0}}, {"pink", {1, 0, 1}},  {"white", {1, 1, 1}},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // `tolower` is undefined for negative values, so each char is passed as unsigned.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Rethrows the stored exception to reach its type and message; call it with a non-null pointer.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

// Matches without regard to case, so "White" finds "white"; an unknown or empty name gives the
// default `FadeColour`.
FadeColour fadeColour(std::string_view name) {
    const std::string key = lower(name);
    for (const auto& row : kFadeColours)
        if (row.name == key) return row.colour;
    return {};
}

SceneManager::SceneManager(engine::Runtime& runtime, Loader loader)
    : runtime_(runtime), loader_(std::move(loader)) {
    const float w = runtime_.display().contentWidth();
    const float h = runtime_.display().contentHeight();
    view_ = engine::Group::create();
    view_->name = "stagroveView";
    currentView_ = freshView(0);
    nextView_ = freshView(w);
    blockerLayer_ = engine::Group::create();
    blockerLayer_->name = "stagrove blocker layer";
    effectLayer_ = engine::Group::create();
    effectLayer_->name = "stagrove effect layer";

    // Three times the content size, starting one size up and left: at 320 by 480 it spans -320 to
    // 640 and -480 to 960, so screen areas outside the content are covered too.
    blocker_ = engine::Rect::create(3 * w, 3 * h);
    blocker_->name = "stagrove blocker";
    blocker_->anchorX = blocker_->anchorY = 0;
    blocker_->x = -w;
    blocker_->y = -h;
    blocker_->fill = {1, 1, 1, 1};
    // Almost invisible but above 0, because an object at alpha 0 takes no touch.
    blocker_->alpha = 0.01f;
    blocker_->isVisible = false;
    // Swallows every touch that reaches it, so neither scene sees one during a change.
    blocker_->addTouchListener([](const engine::TouchEvent&) { return true; }).release();
    blockerLayer_->insert(blocker_);
    restackLayers();
}

// The timers that would lift the decode hold do nothing once `alive_` is gone, so a hold still in
// force is lifted here.
SceneManager::~SceneManager() {
    // Left modules still waiting for their end go with the manager.
    if (changing_ || !unloading_.empty()) runtime_.images().holdDecodeAhead(false);
}

// Call it after each change to `changing_` or `unloading_`, as the hold is worked out from both.
void SceneManager::holdDecodeAheadWhileTwoScenes() {
    // The arriving scene's later pictures wait to be decoded ahead (even in the frames that draw
    // quickly) while the left scene is still on screen or its module still alive: the two
    // scenes' pictures never take memory at once.
    runtime_.images().holdDecodeAhead(changing_ || !unloading_.empty());
}

std::shared_ptr<engine::Group> SceneManager::freshView(float x) const {
    auto g = engine::Group::create();
    g->x = x;
    return g;
}

// Inserting again raises a child, so this order puts the blocker above both views and the effects
// above the blocker. Run it whenever a view is replaced, or the new one is not in `view_`.
void SceneManager::restackLayers() {
    currentView_->name = "stagrove current view";
    nextView_->name = "stagrove next view";
    view_->insert(currentView_);
    view_->insert(nextView_);
    view_->insert(blockerLayer_);
    view_->insert(effectLayer_);
}

bool SceneManager::isLoaded(std::string_view name) const {
    return loaded_.count(name) != 0;
}

SceneModule* SceneManager::loadedModule(std::string_view name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

std::string SceneManager::stageTag(const engine::DisplayObject& child) const {
    for (const auto& [object, tag] : tags_)
        if (object.lock().get() == &child) return tag;
    return {};
}

// The result is false in every case, so a caller can report and return in one statement. It does
// not reset `changing_`: with a failure handler set, later change requests are ignored.
bool SceneManager::fail(const std::string& text) {
    const std::string message = std::string(kErrorPrefix) + text;
    shell::logFault("scenes", message);
    if (onFailure_)
        onFailure_(message, showDebug);
    else
        runtime_.quit();
    return false;
}

// Credits stage children not seen before to `tagForNew` and moves that scene's children into its
// group, so they leave the screen with it. Objects tagged `kMainName` stay on the stage.
void SceneManager::sweepStage(const std::string& tagForNew,
                              const std::shared_ptr<engine::Group>& into) {
    // Drops the tags of destroyed objects, so the map does not grow with every scene.
    std::erase_if(tags_, [](const auto& entry) { return entry.first.expired(); });
    // A copy: moving children out of the stage must not disturb the walk.
    const auto children = runtime_.stage().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        // An existing tag is kept: an object belongs to the scene that was swept for when it was
        // first seen.
        auto [entry, fresh] = tags_.try_emplace(child, tagForNew);
        (void)fresh;
        if (entry->second == tagForNew && tagForNew != kMainName && into) into->insert(child);
    }
}

bool SceneManager::changeScene(const std::string& name, const std::string& effect,
                               FadeColour colour) {
    return changeScene(SceneParams{}, name, effect, colour);
}

bool SceneManager::changeScene(const SceneParams& params, const std::string& name,
                               const std::string& effect, FadeColour colour) {
    // A request during a change is dropped, not queued, yet answers true.
    if (changing_) return true;
    changing_ = true;
    holdDecodeAheadWhileTwoScenes();

    // Must run before the load: objects the new scene puts on the stage would otherwise be
    // credited to the leaving one.
    sweepStage(currentName_, currentGroup_);
    blocker_->isVisible = true;
    requestedName_ = name;

    if (!loadNext(params)) return false;
    const auto& display = runtime_.display();
    const float w = display.contentWidth();
    // Beyond the right edge even where the screen is wider than the content: with width 320 and
    // origin -40 this gives 400, while the screen ends at 360.
    nextView_->x = w - 2 * display.screenOriginX();

    sweepStage(requestedName_, nextGroup_);

    // The callbacks hold a raw `this`; the weak pointer tells them whether the manager still
    // exists.
    std::weak_ptr<int> alive = alive_;
    auto completeLater = [this, alive] {
        if (!alive.expired()) completeChange();
    };
    // Any effect name other than "crossfade" and "fade" gets no animation, only a short timer
    // before the change completes.
    if (effect == "crossfade") {
        nextView_->x = 0;
        nextView_->y = 0;
        nextView_->alpha = 0;
        (void)runtime_.tweens().to(currentView_, {.alpha = 0.f}, {.time = 2 * fxTime_});
        (void)runtime_.tweens().to(nextView_, {.alpha = 1.f},
                                   {.time = 2 * fxTime_, .onComplete = completeLater});
    } else if (effect == "fade") {
        // Kept out of sight until the cover is opaque; the views swap beneath it, and a second
        // tween of the same length uncovers the new scene.
        nextView_->x = 2 * w;
        nextView_->y = 0;
        auto cover = engine::Rect::create(blocker_->width(), blocker_->height());
        cover->name = "stagrove fade cover";
        cover->anchorX = cover->anchorY = 0;
        cover->x = blocker_->x;
        cover->y = blocker_->y;
        cover->fill = {colour.r, colour.g, colour.b, 1};
        cover->alpha = 0;
        effectLayer_->insert(cover);
        // Weak, so that the callbacks do not keep the cover alive; the effect layer owns it.
        std::weak_ptr<engine::Rect> weakCover = cover;
        (void)runtime_.tweens().to(
            cover, {.alpha = 1.f},
            {.time = fxTime_, .onComplete = [this, alive, weakCover, w, completeLater] {
                 if (alive.expired()) return;
                 // The blocker is still visible here, so touches stay blocked until
                 // `completeChange`.
                 currentView_->x = w;
                 nextView_->x = 0;
                 (void)runtime_.tweens().to(
                     weakCover, {.alpha = 0.f},
                     {.time = fxTime_, .onComplete = [weakCover, completeLater] {
                          if (auto c = weakCover.lock()) c->removeSelf();
                          completeLater();
                      }});
             }});
    } else {
        (void)runtime_.timers().after(safeDelay_, std::weak_ptr<const void>(alive_), completeLater);
    }
    // True means the change has started; the old scene stays current until the effect ends.
    return true;
}

bool SceneManager::loadNext(const SceneParams& params) {
    const std::string& name = requestedName_;
    // Entering a loaded scene again reuses its module, so `newScene` may run several times on one
    // object.
    if (!isLoaded(name)) {
        std::unique_ptr<SceneModule> module;
        try {
            // A missing loader, a throw and a null result all end in the same failure below.
            if (loader_) module = loader_(name);
        } catch (...) {
            shell::logFault("scenes",
                            "loading '" + name + "' threw: " + describe(std::current_exception()));
        }
        if (!module)
            return fail("Failed to load module '" + name +
                        "' - Please check if the file exists and it is correct.");
        loaded_.emplace(name, std::move(module));
    }
    SceneModule& module = *loadedModule(name);

    nextView_->removeSelf();
    // A new view starts without the children, position or alpha of the last one, and must be
    // stacked again.
    nextView_ = freshView(runtime_.display().contentWidth());
    restackLayers();

    std::shared_ptr<engine::Group> group;
    try {
        group = module.newScene(params);
    } catch (...) {
        shell::logFault("scenes",
                        "new() of '" + name + "' threw: " + describe(std::current_exception()));
        return fail("Failed to execute new( params ) function on '" + name + "'.");
    }
    if (!group) return fail("Module " + name + " must return a display group from new().");

    // The group is in its view and recorded as next before `initVars` runs, so that call works on
    // a group already in place.
    nextView_->insert(group);
    nextGroup_ = group;
    nextName_ = name;
    try {
        module.initVars(*group);
    } catch (...) {
        shell::logFault("scenes",
                        "initVars of '" + name + "' threw: " + describe(std::current_exception()));
        return fail("Failed to initiate variables of object '" + name +
                    "' - Please verify the localGroup.initVars() function.");
    }
    return true;
}

// The order matters: the group is cleaned while its module is still loaded, and the module is
// cleaned before it is unloaded. If either clean throws, the function stops there, with
// `changing_` still set and the blocker still visible.
void SceneManager::completeChange() {
    // 1. Clear the current view with the leaving scene's group.
    currentView_->removeSelf();
    if (currentGroup_) {
        // A current group whose name has no loaded module is dropped without a clean call.
        if (SceneModule* leaving = loadedModule(currentName_)) {
            try {
                leaving->cleanGroup(*currentGroup_);
            } catch (...) {
                shell::logFault("scenes", "the group clean of '" + currentName_ +
                                              "' threw: " + describe(std::current_exception()));
                fail("Failed to clean object '" + currentName_ +
                     "' - Please verify the localGroup.clean() function.");
                return;
            }
        }
    }
    currentView_ = freshView(0);
    restackLayers();

    // 2. Unload the leaving module unless the same scene was entered again.
    if (currentName_ != nextName_ && currentName_ != kMainName) {
        // Going from "puzzle3" to "puzzle3" skips this: the new group came from the same module,
        // which must stay alive for it.
        if (SceneModule* leaving = loadedModule(currentName_)) {
            try {
                leaving->clean();
            } catch (...) {
                shell::logFault("scenes", "clean() of '" + currentName_ +
                                              "' threw: " + describe(std::current_exception()));
                fail("Failed to clean module '" + currentName_ +
                     "' - Please verify the clean() function.");
                return;
            }
            unloadModule(currentName_);
        }
    }

    // 3. The arriving scene becomes the current one.
    currentGroup_ = nextGroup_;
    // Inserting takes the group out of the next view, which can then be moved away without it.
    if (currentGroup_) currentView_->insert(currentGroup_);
    currentName_ = requestedName_;

    // 4. The next view waits beyond the right edge again.
    const auto& display = runtime_.display();
    nextView_->x = display.contentWidth() - 2 * display.screenOriginX();
    nextView_->y = 0;
    nextView_->xScale = nextView_->yScale = 1;

    // 5. Idle.
    nextName_ = std::string(kMainName);
    nextGroup_.reset();
    changing_ = false;
    blocker_->isVisible = false;
    // After `changing_` is cleared, but the hold lasts while a left module still waits in
    // `unloading_`.
    holdDecodeAheadWhileTwoScenes();
}

void SceneManager::unloadModule(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    // Out of the registry now (so the back key sees the scene as gone); the object itself is
    // destroyed `fxTime` later, when nothing of the change that left it can still be running.
    const std::uint64_t ticket = ++unloadTicket_;
    // Keyed by ticket, not by name: a scene left, loaded again and left once more within `fxTime_`
    // has two modules waiting, and each timer must destroy its own.
    unloading_.emplace(ticket, std::move(it->second));
    loaded_.erase(it);
    holdDecodeAheadWhileTwoScenes();
    (void)runtime_.timers().after(fxTime_, std::weak_ptr<const void>(alive_), [this, ticket] {
        // The module's destructor runs here; the hold is lifted only if no other module waits and
        // no change is running.
        unloading_.erase(ticket);
        holdDecodeAheadWhileTwoScenes();
        shell::logDebug("scenes", "an unloaded module was cleaned up");
        // The left scene's pictures, sounds and state are all free now: the garbage collection.
        engine::releaseFreeMemory();
    });
}

}  // namespace scenes
