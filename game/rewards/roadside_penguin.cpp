/*
 * Slides the roadside penguin by the drive's speed and changes its outfit on each wrap. The rig's
 * x is the only position kept between frames.
 */
#include "game/rewards/roadside_penguin.h"

#include <array>

#include "engine/display/group.h"
#include "game/rewards/penguin_rules.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::RoadsidePenguin};

class RoadsidePenguin final : public board::RewardFeature {
  public:
    std::string_view name() const override { return "roadside penguin"; }
    std::span<const board::RewardSlot> slots() const override { return kSlots; }

    void step(board::RewardSlot, board::RewardScene& scene) override {
        // Dereferenced untested, so the penguin's rig must exist by the first step; the factory
        // already turns down records with the penguin off.
        engine::Group& rig = *scene.vehicle(Vehicle::penguin).rig;
        double x = rig.x;
        const bool wrapped = roadsideSlide(x, scene.drive().speed());
        rig.x = static_cast<float>(x);
        // Called after x is written back, so the outfit changes with the penguin already at 50.
        if (wrapped) scene.vehicleOps().changepenguin();
    }
};

}  // namespace

std::unique_ptr<board::RewardFeature> makeRoadsidePenguin(const SceneConfig& record) {
    // Without a drive the penguin stands where it was placed.
    if (effectiveRole(record) != PenguinRole::roadsidepenguin || !record.drivemode) return nullptr;
    return std::make_unique<RoadsidePenguin>();
}

}  // namespace pellimore::rewards
