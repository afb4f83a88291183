/*
 * Drifts the planes and carries the yellow one's rider. Each slot call moves one plane, and the
 * rider moves inside the yellow plane's call because it needs that frame's wrap result. Exact
 * positions live here as doubles and are copied to the rigs.
 */
#include "game/rewards/plane_drift.h"

#include <array>

#include "engine/display/display_object.h"
#include "engine/display/group.h"
#include "game/rewards/penguin_rules.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<board::RewardSlot, 2> kSlots{board::RewardSlot::RedPlaneDrift,
                                                  board::RewardSlot::YellowPlaneDrift};

}  // namespace

std::optional<PlaneRider> yellowplanerider(const SceneConfig& record) {
    // Going by the effective role means no rider is set up when the yellow plane is off.
    if (effectiveRole(record) != PenguinRole::penguinpassenger) return std::nullopt;
    return PlaneRider{Vehicle::penguin, passengerSeat(record)};
}

PlaneDrift::PlaneDrift(const SceneConfig& record)
    : red_{Vehicle::redplane, driftof(record.redplane), {}},
      yellow_{Vehicle::yellowplane, driftof(record.yellowplane), {}},
      rider_(yellowplanerider(record)) {}

std::span<const board::RewardSlot> PlaneDrift::slots() const {
    return kSlots;
}

void PlaneDrift::step(board::RewardSlot slot, board::RewardScene& scene) {
    Plane& plane = slot == board::RewardSlot::RedPlaneDrift ? red_ : yellow_;
    const auto& rig = scene.vehicle(plane.vehicle).rig;
    if (!rig) return;
    // The rig's x is read once, on the first step; later values set on it elsewhere are
    // overwritten.
    if (!plane.x) plane.x = rig->x;
    const bool wrapped = planedrift(*plane.x, plane.drift);
    rig->x = static_cast<float>(*plane.x);
    if (&plane != &yellow_ || !rider_) return;
    const auto& riderRig = scene.vehicle(rider_->vehicle).rig;
    if (!riderRig) return;
    if (!riderX_) riderX_ = riderRig->x;
    // With `wrapto` 600 and a seat of 20, a wrap puts the rider at 620.
    carrypassenger(*riderX_, plane.drift, wrapped, rider_->seat);
    riderRig->x = static_cast<float>(*riderX_);
}

std::unique_ptr<board::RewardFeature> makePlaneDrift(const SceneConfig& record) {
    if (!record.redplane.on && !record.yellowplane.on) return nullptr;
    return std::make_unique<PlaneDrift>(record);
}

}  // namespace pellimore::rewards
