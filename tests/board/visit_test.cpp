// One visit of a puzzle scene owns what it schedules: after the leave
// sequence the scene stands still while its change timer and started tweens
// run on; once its group is removed, or the scene is destroyed without
// leaving, nothing of the visit runs. A feature that uses every hook and
// every service proves the plug-in point on the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scope.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "game/board/reward_feature.h"
#include "game/puzzles/scenery_rules.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using pellimore::Reveal;
using pellimore::Vehicle;
using pellimore::board::FeatureClaims;
using pellimore::board::RewardScene;
using pellimore::board::RewardSlot;
using pellimore::board::SceneryTable;
using pellimore::board::SoundOwner;

// Counts every hook and, at completion, schedules one of each kind of work
// through the visit: a 1000 ms timer, a 1000 ms tween with a completion, a
// frame listener and a sound-finished callback.
class EveryHookFeature : public pellimore::board::RewardFeature {
  public:
    std::vector<std::string> hooks;
    int timer = 0, completion = 0, frames = 0, finished = 0, sirenLights = 0;
    int passingChannel = -2, engineChannel = -2;
    std::shared_ptr<engine::DisplayObject> snow, strip;

    std::string_view name() const override { return "every hook"; }
    FeatureClaims claims() const override {
        return {.reveals = kReveals, .upperRight = true, .horn = true};
    }
    void switchOnVehicles(RewardScene& s) override {
        hooks.push_back("switchOnVehicles");
        s.vehicle(Vehicle::penguin).entry.on = true;
    }
    void afterRigs(RewardScene& s) override {
        hooks.push_back("afterRigs");
        s.vehicleOps().siren(Vehicle::firetruck);
    }
    void makeEffects(RewardScene& s) override {
        hooks.push_back("makeEffects");
        snow = s.effects().makesnow("E5");
        s.group().insert(snow);
    }
    void makeScenery(RewardScene&, SceneryTable& slots) override {
        hooks.push_back("makeScenery");
        auto r = engine::Rect::create(0, 0, 20, 20);
        r->name = "strip";
        slots[3] = strip = r;
    }
    void reveal(Reveal, RewardScene& s) override {
        hooks.push_back("reveal");
        for (int slot : pellimore::revealSlots(Reveal::texturestrips))
            if (auto& o = s.scenery()[size_t(slot)]) o->isVisible = true;
    }
    void afterReveal(RewardScene& s) override {
        hooks.push_back("afterReveal");
        s.effects().start("E5", false);
        (void)s.scope().after(1000, [this] { ++timer; });
        (void)s.scope().to(strip, {.x = 50.f},
                           {.time = 1000, .onComplete = [this] { ++completion; }});
        frameListener_ = s.scope().everyFrame([this](const engine::FrameEvent&) { ++frames; });
        s.onSoundFinished([this](int) { ++finished; });
        passingChannel = s.channel(SoundOwner::passingsiren).play(s.sounds().siren);
    }
    std::span<const RewardSlot> slots() const override { return kSlots; }
    void step(RewardSlot slot, RewardScene& s) override {
        if (slot == RewardSlot::DriveSpeed) s.drive().setSpeed(1);
        if (slot == RewardSlot::RoadsidePenguin && s.random(1, 1000) == 1000)
            s.vehicleOps().changepenguin();
    }
    void afterVehicle(Vehicle v, RewardScene&) override {
        if (v == Vehicle::redvw && hooks.back() != "afterVehicle") hooks.push_back("afterVehicle");
    }
    TouchHandler upperRightHandler(RewardScene& s) override {
        hooks.push_back("upperRightHandler");
        return [this, &s](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Began)
                engineChannel = s.channel(SoundOwner::engine).play(s.sounds().engine, -1);
            else if (e.phase == engine::TouchPhase::Ended)
                s.channel(SoundOwner::engine).stop();
            return false;
        };
    }
    void onSirenPress(RewardScene&) override { ++sirenLights; }
    void onHornPress(RewardScene& s) override {
        hooks.push_back("onHornPress");
        s.vehicleOps().siren(Vehicle::police);
    }
    void onLeave(RewardScene&) override { hooks.push_back("onLeave"); }

  private:
    static constexpr Reveal kReveals[] = {Reveal::texturestrips};
    static constexpr RewardSlot kSlots[] = {RewardSlot::DriveSpeed, RewardSlot::RoadsidePenguin};
    engine::Connection frameListener_;
};

struct Visit {
    std::unique_ptr<BoardFixture> f;
    EveryHookFeature* feature;
};

// A finished puzzle 2 (it reveals the texture strips) with the feature.
Visit finished() {
    auto feature = std::make_unique<EveryHookFeature>();
    EveryHookFeature* probe = feature.get();
    BoardOptions o;
    o.puzzle = 2;
    o.features.push_back(std::move(feature));
    auto f = std::make_unique<BoardFixture>(std::move(o));
    f->solve();
    return {std::move(f), probe};
}

// The back key's flag for one frame: the leave sequence runs once.
void leaveByBackKey(BoardFixture& f) {
    f.switchscene() = true;
    f.h().frames(1);
    f.switchscene() = false;
}

TEST(Visit, AFeatureReachesEveryHookAndService) {
    Visit v = finished();
    EveryHookFeature& p = *v.feature;
    BoardFixture& f = *v.f;
    EXPECT_EQ(std::vector<std::string>(p.hooks.begin(), p.hooks.begin() + 5),
              (std::vector<std::string>{"switchOnVehicles", "afterRigs", "makeEffects",
                                        "makeScenery", "upperRightHandler"}));
    // The hook after the reveal list comes once, right after its last entry.
    const auto after = std::find(p.hooks.begin(), p.hooks.end(), "afterReveal");
    ASSERT_NE(after, p.hooks.end());
    EXPECT_EQ(*(after - 1), "reveal");
    EXPECT_EQ(std::count(p.hooks.begin(), p.hooks.end(), "afterReveal"), 1);
    EXPECT_EQ(f.vehicles().calls(Vehicle::penguin).make, 1);
    EXPECT_EQ(f.vehicles().calls(Vehicle::firetruck).siren, 1);
    ASSERT_TRUE(p.snow);
    EXPECT_EQ(f.effects().emitter("E5")->starts, 1);
    EXPECT_TRUE(p.strip->isVisible);
    EXPECT_EQ(p.passingChannel, 15);

    f.h().frames(2);
    EXPECT_EQ(p.hooks.back(), "afterVehicle");
    // The drive step's speed reaches the wheels of the linked red VW bus (+1).
    EXPECT_DOUBLE_EQ(f.vehicles().calls(Vehicle::redvw).lastRotate, 1);

    // The upper-right slot is the feature's: the engine loops on its own channel.
    f.h().frames(20);
    f.h().hold(443, 30, 3, 4);
    EXPECT_EQ(p.engineChannel, 20);
    f.h().tap(133, 30, 5);
    EXPECT_EQ(std::count(p.hooks.begin(), p.hooks.end(), "onHornPress"), 1);
    EXPECT_EQ(f.vehicles().calls(Vehicle::police).siren, 1);
    EXPECT_EQ(p.sirenLights, 0) << "the siren handler is replaced";

    // The visit's work runs while the visit lasts.
    f.h().frames(30);
    EXPECT_EQ(p.timer, 1);
    EXPECT_EQ(p.completion, 1);
    EXPECT_GT(p.frames, 30);
    EXPECT_GE(p.finished, 1);

    f.switchscene() = true;
    f.h().frames(1);
    EXPECT_EQ(p.hooks.back(), "onLeave");
}

TEST(Visit, AfterLeavingTheChangeFiresAndTweensRunOnButNoFrameStep) {
    Visit v = finished();
    EveryHookFeature& p = *v.feature;
    BoardFixture& f = *v.f;
    f.h().frames(1);
    const int framesBefore = p.frames;
    auto siren = f.h().find("sirenbutton");
    ASSERT_TRUE(siren);
    ASSERT_LT(siren->alpha, 1) << "the reward buttons' fade is still under way";
    leaveByBackKey(f);
    const auto vehicleCalls = f.vehicles().calls(Vehicle::redvw).rotate;
    f.h().frames(40);
    // The 100 ms change and the started tweens run; no frame step does.
    EXPECT_EQ(f.changes(), (std::vector<std::string>{"title"}));
    EXPECT_FLOAT_EQ(siren->alpha, 1);
    EXPECT_EQ(p.completion, 1);
    EXPECT_EQ(p.timer, 1);
    EXPECT_EQ(p.frames, framesBefore);
    EXPECT_EQ(f.vehicles().calls(Vehicle::redvw).rotate, vehicleCalls);
}

TEST(Visit, NothingRunsOnceTheGroupIsRemovedOrTheSceneDestroyed) {
    enum class End { LeaveThenRemove, Remove, Destroy };
    struct Case {
        const char* what;
        End end;
    };
    const Case cases[] = {
        {"the leave sequence, then the group's removal", End::LeaveThenRemove},
        {"the group's removal", End::Remove},
        {"a destruction without leaving", End::Destroy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Visit v = finished();
        EveryHookFeature& p = *v.feature;
        BoardFixture& f = *v.f;
        f.h().frames(1);
        const int framesBefore = p.frames;
        auto siren = f.h().find("sirenbutton");
        ASSERT_TRUE(siren);
        if (c.end == End::LeaveThenRemove) {
            leaveByBackKey(f);
        }
        const float sirenAlpha = siren->alpha;
        ASSERT_LT(sirenAlpha, 1) << "the reward buttons' fade is still under way";
        const auto rotations = f.vehicles().calls(Vehicle::redvw).rotate;
        if (c.end == End::Destroy) {
            // The feature dies with the scene: watch what it leaves through
            // the scene's objects only.
            f.destroyScene();
            f.h().frames(40);
            EXPECT_FLOAT_EQ(siren->alpha, sirenAlpha);
            EXPECT_EQ(f.vehicles().calls(Vehicle::redvw).rotate, rotations);
            EXPECT_TRUE(f.changes().empty());
            continue;
        }
        f.removeGroup();
        f.h().frames(40);
        EXPECT_TRUE(f.changes().empty()) << "the change timer ended with the group";
        EXPECT_EQ(p.timer, 0);
        EXPECT_EQ(p.completion, 0);
        EXPECT_EQ(p.finished, 0);
        EXPECT_EQ(p.frames, framesBefore);
        EXPECT_EQ(f.vehicles().calls(Vehicle::redvw).rotate, rotations);
        EXPECT_FLOAT_EQ(siren->alpha, sirenAlpha);
    }
}

}  // namespace
