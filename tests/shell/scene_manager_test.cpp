// The scene manager: effects, the stage sweeps, blocking, loading and unloading, and every
// failure text.
#include "game/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image_cache.h"
#include "engine/display/rect.h"
#include "engine/input/input.h"

namespace {

using scenes::SceneManager;
using scenes::SceneModule;
using scenes::SceneParams;

// What a fixture scene does at each step; a fault is thrown where a flag asks for it.
struct Script {
    // The failure table sets one flag per row and leaves the others false. If both were set,
    // throwInNew would win over nullGroup, because newScene tests it first.
    bool throwInNew = false, nullGroup = false, throwInInitVars = false;
    bool throwInCleanGroup = false, throwInClean = false;
    int looseObjects = 0;  // objects put straight on the stage by newScene
};

// Belongs to the rig, not to the scene, so its counts add up over reloads of the same name and can
// be read after the module is destroyed. The shared pointers keep the group and the loose objects
// alive for checks made after they have left the stage.
struct Journal {
    int loads = 0, news = 0, initVars = 0, cleanGroups = 0, cleans = 0, destroyed = 0;
    std::vector<std::shared_ptr<engine::Rect>> loose;
    std::shared_ptr<engine::Group> lastGroup;
    int touches = 0;
};

// Stands in for a loaded module: construction counts as a load, and destruction as the moment the
// module object goes. Each step raises its counter before it may throw, so a failing step is
// recorded too.
class FixtureScene : public SceneModule {
  public:
    FixtureScene(engine::Runtime& rt, Script script, Journal& journal)
        : rt_(rt), script_(script), journal_(journal) {
        ++journal_.loads;
    }
    ~FixtureScene() override { ++journal_.destroyed; }

    std::shared_ptr<engine::Group> newScene(const SceneParams&) override {
        ++journal_.news;
        if (script_.throwInNew) throw std::runtime_error("boom in new");
        if (script_.nullGroup) return nullptr;
        auto group = engine::Group::create();
        auto backdrop = engine::Rect::create(0, 0, 480, 320);
        // With the anchors at 0 the rectangle reaches from the top left corner over the whole 480
        // by 320 screen, so the touches at 240, 160 land on it.
        backdrop->anchorX = backdrop->anchorY = 0;
        backdrop->name = "backdrop";
        // The listener captures this and writes to the journal through it, so the module has to
        // outlive any touch that can reach the backdrop.
        backdrop
            ->addTouchListener([this](const engine::TouchEvent&) {
                ++journal_.touches;
                return true;
            })
            .release();
        group->insert(backdrop);
        // The journal is shared by every build of this scene, so the list is emptied to hold the
        // latest build's objects alone.
        journal_.loose.clear();
        for (int i = 0; i < script_.looseObjects; ++i) {
            auto r = engine::Rect::create(10, 10);
            r->name = "loose " + std::to_string(i + 1);
            // Goes on the stage and not into the group, which leaves it to the manager to find the
            // object and move it into the scene.
            rt_.stage().insert(r);
            journal_.loose.push_back(r);
        }
        // Reached only when newScene succeeds, so a build that throws or returns null leaves the
        // previous group recorded.
        journal_.lastGroup = group;
        return group;
    }
    void initVars(engine::Group&) override {
        ++journal_.initVars;
        if (script_.throwInInitVars) throw std::runtime_error("boom in initVars");
    }
    void cleanGroup(engine::Group&) override {
        ++journal_.cleanGroups;
        if (script_.throwInCleanGroup) throw std::runtime_error("boom in group clean");
    }
    void clean() override {
        ++journal_.cleans;
        if (script_.throwInClean) throw std::runtime_error("boom in clean");
    }

  private:
    engine::Runtime& rt_;
    Script script_;
    Journal& journal_;
};

// A runtime, a manager in a start-up root group, fixture scenes "a" and "b", and the failures seen.
struct ManagerRig {
    // The scene factory looks scripts up when it is called, so a test can still change them
    // between building the rig and the first changeScene.
    ManagerRig() {
        engine::RuntimeOptions options;
        options.readAssetEnv = false;
        runtime = engine::Runtime::create(options);
        manager = std::make_unique<SceneManager>(
            *runtime, [this](const std::string& name) -> std::unique_ptr<SceneModule> {
                // A thrown exception, a null result and an unknown name are three ways for a load
                // to fail; the failure table expects the same wording for all of them.
                if (name == "throwing") throw std::runtime_error("cannot construct");
                if (name == "null") return nullptr;
                auto it = scripts.find(name);
                if (it == scripts.end()) return nullptr;
                // The journal entry is created by the first load, so a missing entry shows that
                // the scene was never loaded. Adding entries to a std::map leaves references to
                // the others valid, which the scenes rely on.
                return std::make_unique<FixtureScene>(*runtime, it->second, journals[name]);
            });
        manager->setFailureHandler([this](const std::string& message, bool showAlert) {
            failures.push_back(message);
            alertShown = showAlert;
        });
        root = engine::Group::create();
        root->name = "main root";
        runtime->stage().insert(root);
        root->insert(manager->stagroveView());
    }
    // The order matters: the manager and its scenes hold references to the runtime, so they go
    // first. Both are reset by hand because members are destroyed in reverse order of declaration,
    // which would take the journals away before a scene's destructor counts itself there.
    ~ManagerRig() {
        manager.reset();
        runtime.reset();
    }

    // Time moves only through these steps, which keeps the tests exact: 3 frames make 100 ms, 15
    // make 500 ms and 30 make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->step();
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<SceneManager> manager;
    std::shared_ptr<engine::Group> root;
    std::map<std::string, Script> scripts{{"a", {}}, {"b", {}}};
    std::map<std::string, Journal> journals;
    std::vector<std::string> failures;
    bool alertShown = false;
};

// GoogleTest builds a new fixture for each test, so no test sees another's scenes, journals or
// failures.
class SceneManagerTest : public ::testing::Test, protected ManagerRig {
  protected:
    // Whether the object is still part of what the stage draws.
    bool onStage(const engine::DisplayObject& object) const {
        // Climbs the parents until it meets the stage. An object in a detached group has a parent
        // too, but its chain ends at null and the answer is false.
        for (const engine::DisplayObject* o = &object; o; o = o->parent())
            if (o == &runtime->stage()) return !object.isRemoved();
        return false;
    }
};

TEST_F(SceneManagerTest, CrossfadeRunsOneSecondThenSettles) {
    ASSERT_TRUE(manager->changeScene("a", "crossfade"));
    EXPECT_TRUE(manager->isChangingScene());
    EXPECT_TRUE(manager->blocker()->isVisible);
    // The name changes when the fade ends, not when it is asked for; before the first scene it is
    // "main".
    EXPECT_EQ(manager->getCurrScene(), "main");
    EXPECT_FLOAT_EQ(manager->nextView()->alpha, 0);
    EXPECT_FLOAT_EQ(manager->currentView()->alpha, 1);

    struct Probe {
        int frame;
        float nextAlpha;
    };
    // 30 frames of 1000/30 ms: the fade lands on frame 30.
    const Probe probes[] = {{1, 1 / 30.f}, {15, 0.5f}, {29, 29 / 30.f}};
    // Holds the frames already run, so each probe steps only the difference: 1, then 14, then 14
    // more.
    int at = 0;
    for (const auto& p : probes) {
        frames(p.frame - at);
        at = p.frame;
        // The fade is linear, so frame 15 of 30 gives the arriving view 0.5 and the leaving view 1
        // - 0.5.
        EXPECT_NEAR(manager->nextView()->alpha, p.nextAlpha, 1e-4) << "frame " << p.frame;
        EXPECT_NEAR(manager->currentView()->alpha, 1 - p.nextAlpha, 1e-4) << "frame " << p.frame;
        EXPECT_TRUE(manager->isChangingScene()) << "frame " << p.frame;
    }
    frames(1);
    EXPECT_FALSE(manager->isChangingScene());
    EXPECT_FALSE(manager->blocker()->isVisible);
    EXPECT_EQ(manager->getCurrScene(), "a");
    EXPECT_FLOAT_EQ(manager->currentView()->alpha, 1);
    EXPECT_EQ(manager->currentSceneGroup(), journals["a"].lastGroup);
    // The group has moved from the next view to the current one. The next view is left empty and
    // parked at x = 480, one screen width to the right.
    EXPECT_EQ(journals["a"].lastGroup->parent(), manager->currentView().get());
    EXPECT_EQ(manager->nextView()->numChildren(), 0u);
    EXPECT_FLOAT_EQ(manager->nextView()->x, 480);
}

TEST_F(SceneManagerTest, LayersStayInTheirOrder) {
    auto order = [&] {
        std::vector<std::string> names;
        for (const auto& child : manager->stagroveView()->children()) names.push_back(child->name);
        return names;
    };
    // Listed from back to front: the blocker lies over both views, and the effect layer covers
    // everything. A change moves scene groups between the views and must not reorder the layers
    // themselves.
    const std::vector<std::string> expected = {"stagrove current view", "stagrove next view",
                                               "stagrove blocker layer", "stagrove effect layer"};
    EXPECT_EQ(order(), expected);
    manager->changeScene("a", "crossfade");
    EXPECT_EQ(order(), expected);
    frames(30);
    EXPECT_EQ(order(), expected);
}

TEST_F(SceneManagerTest, RequestsDuringAChangeAreIgnored) {
    manager->changeScene("a", "crossfade");
    frames(10);
    // An ignored request returns true, since false is kept for a change that failed. That holds
    // even for an unknown name, which is not looked up and so reports no failure.
    EXPECT_TRUE(manager->changeScene("b", "crossfade"));
    EXPECT_TRUE(manager->changeScene("nowhere", ""));
    frames(20);
    EXPECT_EQ(manager->getCurrScene(), "a");
    EXPECT_EQ(journals.count("b"), 0u);
    EXPECT_TRUE(failures.empty());
    // Time for another whole fade, to show that the ignored requests were dropped and not queued.
    frames(30);
    EXPECT_EQ(manager->getCurrScene(), "a");
}

TEST_F(SceneManagerTest, LeavingUnloadsTheModuleAndCleansUpLater) {
    manager->changeScene("a", "crossfade");
    frames(30);
    auto oldGroup = journals["a"].lastGroup;
    manager->changeScene("b", "crossfade");
    EXPECT_TRUE(manager->isLoaded("a"));  // loaded through the whole fade
    frames(30);
    EXPECT_EQ(manager->getCurrScene(), "b");
    EXPECT_FALSE(manager->isLoaded("a"));
    // The group is still alive through oldGroup, so this tests that it left the stage, not that it
    // was freed.
    EXPECT_FALSE(onStage(*oldGroup));
    EXPECT_EQ(journals["a"].cleanGroups, 1);
    EXPECT_EQ(journals["a"].cleans, 1);
    // The module object itself goes 500 ms (15 frames) after its unload.
    frames(14);
    EXPECT_EQ(journals["a"].destroyed, 0);
    frames(1);
    EXPECT_EQ(journals["a"].destroyed, 1);
    // A later visit starts from a freshly loaded module.
    manager->changeScene("a", "crossfade");
    frames(30);
    EXPECT_EQ(journals["a"].loads, 2);
}

// The arriving scene decodes nothing ahead while the left scene is on screen or its module,
// and so its pictures, still alive: the two scenes' pictures never take memory at the same time
// beyond what the fade shows.
TEST_F(SceneManagerTest, NothingIsDecodedAheadUntilTheLeftModuleIsGone) {
    engine::ImageCache& images = runtime->images();
    manager->changeScene("a", "crossfade");
    EXPECT_TRUE(images.decodeAheadHeld()) << "the fade from the start-up stage";
    frames(30);
    // The start-up stage has no module to wait for, so here the hold ends together with the fade.
    EXPECT_FALSE(images.decodeAheadHeld()) << "no scene was left";
    manager->changeScene("b", "crossfade");
    EXPECT_TRUE(images.decodeAheadHeld()) << "both scenes on screen";
    frames(29);
    EXPECT_TRUE(images.decodeAheadHeld());
    // Frame 30 unloads "a", but the hold stays until its module object is destroyed 15 frames
    // later, at frame 45.
    frames(1);
    ASSERT_FALSE(manager->isLoaded("a"));
    EXPECT_TRUE(images.decodeAheadHeld());
    frames(14);
    EXPECT_TRUE(images.decodeAheadHeld());
    EXPECT_EQ(journals["a"].destroyed, 0);
    frames(1);
    EXPECT_EQ(journals["a"].destroyed, 1);
    EXPECT_FALSE(images.decodeAheadHeld());
}

// Going to the scene already shown keeps its module: newScene runs again on the same object, and
// the old group is cleaned, but the module's own clean must not run.
TEST_F(SceneManagerTest, SameSceneAgainBuildsASecondInstanceWithoutUnloading) {
    manager->changeScene("a", "crossfade");
    frames(30);
    SceneModule* module = manager->loadedModule("a");
    auto first = journals["a"].lastGroup;
    manager->changeScene("a", "crossfade");
    frames(30);
    EXPECT_EQ(manager->loadedModule("a"), module);
    EXPECT_EQ(journals["a"].loads, 1);
    EXPECT_EQ(journals["a"].news, 2);
    EXPECT_EQ(journals["a"].cleans, 0);
    EXPECT_EQ(journals["a"].cleanGroups, 1);
    EXPECT_FALSE(onStage(*first));
    EXPECT_NE(manager->currentSceneGroup(), first);
}

TEST_F(SceneManagerTest, ObjectsLeftOnTheStageJoinTheirScene) {
    // Has to be set before the change, because the scene copies its script when it is constructed.
    scripts["a"].looseObjects = 2;
    manager->changeScene("a", "crossfade");
    auto& j = journals["a"];
    ASSERT_EQ(j.loose.size(), 2u);
    // Both end up on top of the scene's group, the one made last below the one made first.
    const auto& kids = j.lastGroup->children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->name, "backdrop");
    EXPECT_EQ(kids[1]->name, "loose 2");
    EXPECT_EQ(kids[2]->name, "loose 1");
    // The start-up root carries the "main" tag and stays where it is, while the untagged loose
    // objects are taken into the scene.
    EXPECT_EQ(manager->stageTag(*root), "main");
    frames(30);

    // Made on the stage after newScene returned: swept in by the next change, gone with it.
    auto late = engine::Rect::create(5, 5);
    runtime->stage().insert(late);
    // The sweep happens inside changeScene, before any frame runs, and gives the object to the
    // scene being left, so it is cleaned away with "a" and not carried into "b".
    manager->changeScene("b", "crossfade");
    EXPECT_EQ(late->parent(), j.lastGroup.get());
    EXPECT_EQ(manager->stageTag(*late), "a");
    frames(30);
    EXPECT_FALSE(onStage(*late));
    // The start-up root stays on the stage through every change.
    EXPECT_EQ(root->parent(), &runtime->stage());
    EXPECT_EQ(runtime->stage().indexOf(*root), 0);
}

// An empty effect name still takes time: two frames are about 67 ms and leave the change open, and
// the third reaches 100 ms and ends it.
TEST_F(SceneManagerTest, PlainSwitchShowsTheSceneAfter100ms) {
    manager->changeScene("a", "");
    frames(2);
    EXPECT_TRUE(manager->isChangingScene());
    frames(1);  // 100 ms
    EXPECT_FALSE(manager->isChangingScene());
    EXPECT_EQ(manager->getCurrScene(), "a");
    EXPECT_FLOAT_EQ(manager->currentView()->alpha, 1);
}

TEST_F(SceneManagerTest, FadeGoesThroughItsColour) {
    manager->changeScene("a", "fade", scenes::fadeColour("Yellow"));
    // The effect layer is the last child of the view, as the layer order test requires, and the
    // colour cover is its only child during a fade.
    auto& effect = *manager->stagroveView()->children().back();
    auto* effectLayer = dynamic_cast<engine::Group*>(&effect);
    ASSERT_NE(effectLayer, nullptr);
    ASSERT_EQ(effectLayer->numChildren(), 1u);
    auto cover = std::dynamic_pointer_cast<engine::Rect>(effectLayer->child(0));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->fill.r, 1);
    EXPECT_EQ(cover->fill.g, 1);
    EXPECT_EQ(cover->fill.b, 0);
    frames(15);  // 500 ms: fully covered, the views swap
    EXPECT_NEAR(cover->alpha, 1, 1e-4);
    // The next view comes from its parking place at x = 480 to 0 while the cover hides the swap;
    // the second half second then uncovers it.
    EXPECT_FLOAT_EQ(manager->nextView()->x, 0);
    frames(15);
    EXPECT_FALSE(manager->isChangingScene());
    EXPECT_TRUE(cover->isRemoved());
    EXPECT_EQ(manager->getCurrScene(), "a");
}

// Names match in any letter case, and an unknown or empty name falls back to black.
TEST(FadeColour, NamesAndFallback) {
    const std::pair<const char*, scenes::FadeColour> cases[] = {
        {"red", {1, 0, 0}},  {"GREEN", {0, 1, 0}}, {"Blue", {0, 0, 1}},   {"yellow", {1, 1, 0}},
        {"pink", {1, 0, 1}}, {"white", {1, 1, 1}}, {"purple", {0, 0, 0}}, {"", {0, 0, 0}},
    };
    for (const auto& [name, colour] : cases) EXPECT_EQ(scenes::fadeColour(name), colour) << name;
}

TEST_F(SceneManagerTest, TouchesDuringAChangeReachNoScene) {
    manager->changeScene("a", "crossfade");
    frames(30);
    manager->changeScene("b", "crossfade");
    frames(5);
    // Began and Ended are queued together, so the first finger is up again before the fade ends
    // and cannot reach "b" late.
    runtime->input().queueTouch(engine::TouchPhase::Began, 1, 240, 160);
    runtime->input().queueTouch(engine::TouchPhase::Ended, 1, 240, 160);
    frames(2);
    EXPECT_EQ(journals["a"].touches, 0);
    EXPECT_EQ(journals["b"].touches, 0);
    frames(30);
    // The counterpart to the check above: once the change is over the same spot does reach "b", so
    // the earlier zeros come from the blocking and not from a backdrop that misses touches.
    runtime->input().queueTouch(engine::TouchPhase::Began, 2, 240, 160);
    frames(1);
    EXPECT_EQ(journals["b"].touches, 1);
}

struct FailureCase {
    const char* name;  // scene to ask for
    Script script;     // what the scene does wrong
    // Loading, newScene and initVars fail while the scene is being entered, the two clean steps
    // only when it is left, so those rows need a second change.
    bool leaveFirst;   // enter the scene first: the failure comes when it is left
    const char* message;
};

TEST(SceneManagerFailures, EveryFailureShowsItsText) {
    const FailureCase cases[] = {
        {"nowhere",
         {},
         false,
         "Stagrove ERROR: Failed to load module 'nowhere' - Please check if the file exists and it "
         "is correct."},
        {"throwing",
         {},
         false,
         "Stagrove ERROR: Failed to load module 'throwing' - Please check if the file exists and "
         "it is correct."},
        {"null",
         {},
         false,
         "Stagrove ERROR: Failed to load module 'null' - Please check if the file exists and it is "
         "correct."},
        {"bad",
         {.throwInNew = true},
         false,
         "Stagrove ERROR: Failed to execute new( params ) function on 'bad'."},
        {"bad",
         {.nullGroup = true},
         false,
         "Stagrove ERROR: Module bad must return a display group from new()."},
        {"bad",
         {.throwInInitVars = true},
         false,
         "Stagrove ERROR: Failed to initiate variables of object 'bad' - Please verify the "
         "localGroup.initVars() function."},
        {"bad",
         {.throwInCleanGroup = true},
         true,
         "Stagrove ERROR: Failed to clean object 'bad' - Please verify the localGroup.clean() "
         "function."},
        {"bad",
         {.throwInClean = true},
         true,
         "Stagrove ERROR: Failed to clean module 'bad' - Please verify the clean() function."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each row needs its own rig, because a failed change leaves its manager stuck in that
        // change for good.
        ManagerRig fresh;
        fresh.scripts["bad"] = c.script;
        if (c.leaveFirst) {
            ASSERT_TRUE(fresh.manager->changeScene(c.name, "crossfade"));
            fresh.frames(30);
            ASSERT_TRUE(fresh.failures.empty());
            // True although the change will fail: the cleaning runs at the end of the fade, long
            // after this call has returned.
            EXPECT_TRUE(fresh.manager->changeScene("a", "crossfade"));
            fresh.frames(30);
        } else {
            // Here the failure happens inside the call itself, so the result is false and no frame
            // is needed to see it.
            EXPECT_FALSE(fresh.manager->changeScene(c.name, "crossfade"));
        }
        ASSERT_EQ(fresh.failures.size(), 1u);
        EXPECT_EQ(fresh.failures[0], c.message);
        EXPECT_TRUE(fresh.alertShown);
        // The change stops where it failed: still changing, touches still blocked, and every
        // later request is ignored until the app stops.
        EXPECT_TRUE(fresh.manager->isChangingScene());
        EXPECT_TRUE(fresh.manager->blocker()->isVisible);
        EXPECT_TRUE(fresh.manager->changeScene("a", "crossfade"));
        // Longer than a whole 30-frame fade, so a change that had started after all would have
        // shown up by now.
        fresh.frames(40);
        EXPECT_EQ(fresh.failures.size(), 1u);
        EXPECT_NE(fresh.manager->getCurrScene(), "a");
    }
}

// The flag turns off the alert alone: the failure still reaches the handler with its message, and
// changeScene still returns false.
TEST_F(SceneManagerTest, WithoutShowDebugTheFailureSkipsTheAlert) {
    manager->showDebug = false;
    EXPECT_FALSE(manager->changeScene("nowhere", "crossfade"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(alertShown);
}

}  // namespace
