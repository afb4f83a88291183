// The scenery slots' images as the reward features make and reveal them: made
// from the scenery table at the place the puzzle picture shows them, and raised
// and shown by their reveal entry in slot order.
#pragma once

#include <memory>

#include "game/board/reward_feature.h"

namespace engine {
class Image;
}

namespace pellimore::rewards {

// Slot `slot`'s image, unscaled and unrotated unless the table says otherwise,
// at its set-up place in the scene's record; named "scenery<slot>".
std::shared_ptr<engine::Image> makeSceneryImage(board::RewardScene& scene, int slot);

// Fills every slot of `entry` (scenery_rules.h) with its image.
void makeScenerySlots(board::RewardScene& scene, board::SceneryTable& table, Reveal entry);

// Raises each slot of `entry` to the top of the scene group, in slot order,
// and shows it.
void revealScenery(board::RewardScene& scene, Reveal entry);

// A feature that owns the scenery slots of one reveal entry: it makes them at
// set-up, reveals them at completion and moves them (`step`) at one place of
// the reward frame.
class SceneryFeature : public board::RewardFeature {
  public:
    SceneryFeature(std::string_view name, Reveal entry, board::RewardSlot slot)
        : name_(name), entry_(entry), slot_(slot) {}

    std::string_view name() const override { return name_; }
    board::FeatureClaims claims() const override { return {.reveals = {&entry_, 1}}; }
    void makeScenery(board::RewardScene& scene, board::SceneryTable& table) override {
        makeScenerySlots(scene, table, entry_);
    }
    void reveal(Reveal entry, board::RewardScene& scene) override { revealScenery(scene, entry); }
    std::span<const board::RewardSlot> slots() const override { return {&slot_, 1}; }

  private:
    std::string_view name_;
    Reveal entry_;
    board::RewardSlot slot_;
};

}  // namespace pellimore::rewards
