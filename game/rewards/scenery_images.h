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

}  // namespace pellimore::rewards
