/*
 * Moves the tractor's rig and smoke by this frame's drive speed, doing the sums in doubles and
 * writing rounded floats to the display objects.
 */
#include "game/rewards/tractor_drive.h"

#include <array>

#include "engine/display/group.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::TractorDrive};

}  // namespace

std::span<const board::RewardSlot> TractorDrive::slots() const {
    return kSlots;
}

void TractorDrive::step(board::RewardSlot, board::RewardScene& scene) {
    board::VehicleState& tractor = scene.vehicle(Vehicle::tractor);
    if (!tractor.rig) return;
    engine::Group& rig = *tractor.rig;
    // Read at the first step that finds a rig; from then on `place_` decides, and an x written to
    // the rig elsewhere is overwritten.
    if (!place_) {
        place_ = TractorPlace{rig.x, tractor.smoke ? double(tractor.smoke->x) : 0.0};
        // Measured once, so float rounding cannot make the smoke drift from the tractor.
        smokedx_ = tractor.smoke ? place_->smokex - place_->x : 0.0;
    }
    tractordrive(*place_, scene.drive().speed(), {wrapat_, wrapto_, smokedx_});
    rig.x = static_cast<float>(place_->x);
    if (tractor.smoke) tractor.smoke->x = static_cast<float>(place_->smokex);
}

std::unique_ptr<board::RewardFeature> makeTractorDrive(const SceneConfig& record) {
    if (!record.drivemode || !record.tractor.on) return nullptr;
    return std::make_unique<TractorDrive>(record);
}

}  // namespace pellimore::rewards
