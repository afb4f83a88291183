// Plane drift: each shown plane moves by its `driftstep` every reward frame,
// whatever the drive does, and wraps from `wrapat` to `wrapto`; the red plane
// first, then the yellow plane with whatever rides on it.
#pragma once

#include <memory>
#include <optional>

#include "game/board/reward_feature.h"
#include "game/rewards/motion_rules.h"

namespace pellimore::rewards {

// The passenger hook: what a record seats on the yellow plane, and where. The
// plane drift moves the rider itself, in the plane's own step, so no other
// feature moves its x. Today the one rider is the penguin in its passenger role.
struct PlaneRider {
    Vehicle vehicle;
    double seat;  // the rider's x minus the plane's
};
std::optional<PlaneRider> yellowplanerider(const SceneConfig& record);

class PlaneDrift final : public board::RewardFeature {
  public:
    explicit PlaneDrift(const SceneConfig& record);

    std::string_view name() const override { return "plane drift"; }
    std::span<const board::RewardSlot> slots() const override;
    void step(board::RewardSlot slot, board::RewardScene& scene) override;

  private:
    struct Plane {
        Vehicle vehicle;
        Drift drift;
        std::optional<double> x;  // kept exact between frames
    };
    Plane red_, yellow_;
    std::optional<PlaneRider> rider_;
    std::optional<double> riderX_;
};

// The feature when the record shows a plane, else nothing.
std::unique_ptr<board::RewardFeature> makePlaneDrift(const SceneConfig& record);

}  // namespace pellimore::rewards
