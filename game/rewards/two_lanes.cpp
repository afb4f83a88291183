// Two lanes of passing traffic at once: lane 1 from the left, lane 2 from the
// right, each drawing its next vehicle when the last has passed.
#include "game/rewards/two_lanes.h"

#include <array>
#include <optional>

#include "engine/display/group.h"
#include "game/rewards/two_lane_rules.h"

namespace pellimore::rewards {

namespace {

using board::RewardScene;
using board::RewardSlot;

// The lanes' rule over the running scene: rig x, the scene's random source and
// the passing siren's channel, which the single lane of other scenes uses too.
// The lanes keep each x as a double from the rig's first read on, so that the
// end tests see the exact sums the rule makes.
class SceneLanes final : public LaneWorld {
  public:
    using Xs = std::array<std::optional<double>, vehicleCount>;
    SceneLanes(RewardScene& scene, Xs& xs) : scene_(scene), xs_(xs) {}
    int random(int lo, int hi) override { return scene_.random(lo, hi); }
    bool exists(Vehicle v) override { return scene_.vehicle(v).rig != nullptr; }
    double x(Vehicle v) override {
        std::optional<double>& x = xs_[static_cast<size_t>(v)];
        if (!x) x = scene_.vehicle(v).rig->x;
        return *x;
    }
    void setX(Vehicle v, double x) override {
        xs_[static_cast<size_t>(v)] = x;
        scene_.vehicle(v).rig->x = static_cast<float>(x);
    }
    void stopTrafficSiren() override { scene_.channel(board::SoundOwner::passingsiren).stop(); }
    void playTrafficSiren() override {
        scene_.channel(board::SoundOwner::passingsiren).play(scene_.sounds().siren);
    }

  private:
    RewardScene& scene_;
    Xs& xs_;
};

class TwoLanes final : public board::RewardFeature {
  public:
    explicit TwoLanes(LaneSwitches lanes) : lanes_(lanes) {}

    std::string_view name() const override { return "two traffic lanes"; }

    void switchOnVehicles(RewardScene& scene) override {
        for (Vehicle v : laneSwitchedOn(lanes_)) scene.vehicle(v).entry.on = true;
    }
    // Only the lights: the entries already hold every lane vehicle's start place and rate.
    void afterRigs(RewardScene& scene) override {
        for (Vehicle v : laneSirenLights(lanes_))
            if (scene.vehicle(v).rig) scene.vehicleOps().siren(v);
    }

    std::span<const RewardSlot> slots() const override {
        static constexpr RewardSlot kSlots[] = {RewardSlot::Traffic};
        return kSlots;
    }
    void step(RewardSlot, RewardScene& scene) override {
        SceneLanes world(scene, xs_);
        stepTwoLanes(lanes_, state_, world, scene.drive().lastFrameSpeed());
    }

  private:
    LaneSwitches lanes_;
    LaneState state_;
    SceneLanes::Xs xs_{};
};

}  // namespace

std::unique_ptr<board::RewardFeature> makeTwoLanes(const SceneConfig& record) {
    const LaneSwitches lanes = laneSwitches(record);
    if (!lanes.any()) return nullptr;
    return std::make_unique<TwoLanes>(lanes);
}

}  // namespace pellimore::rewards
