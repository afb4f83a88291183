/*
 * Builds scenery images from the slot table and later brings them into view. Making only fills the
 * table; an image joins the scene group at its reveal, so making must come first.
 */
#include "game/rewards/scenery_images.h"

#include <string>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/puzzles/scenery.h"
#include "game/puzzles/scenery_rules.h"

namespace pellimore::rewards {

std::shared_ptr<engine::Image> makeSceneryImage(board::RewardScene& scene, int slot) {
    const ScenerySlot& s = scenerySlot(slot);
    auto image = engine::Image::load(scene.runtime(), std::string(s.image),
                                     static_cast<float>(s.width), static_cast<float>(s.height));
    image->name = "scenery" + std::to_string(slot);
    // Anchored at its bottom edge, the image has y as its foot and grows upward when scaled.
    if (s.anchor == SceneryAnchor::foot) image->anchorY = 1;
    image->x = static_cast<float>(s.x);
    image->y = static_cast<float>(sceneryY(scene.record(), s));
    image->xScale = image->yScale = static_cast<float>(s.scale);
    return image;
}

void makeScenerySlots(board::RewardScene& scene, board::SceneryTable& table, Reveal entry) {
    for (int slot : revealSlots(entry))
        table[static_cast<std::size_t>(slot)] = makeSceneryImage(scene, slot);
}

void revealScenery(board::RewardScene& scene, Reveal entry) {
    for (int slot : revealSlots(entry)) {
        const auto& object = scene.scenery()[static_cast<std::size_t>(slot)];
        // An empty slot is passed over and the rest of the entry is still shown.
        if (!object) continue;
        // Inserting in slot order leaves later slots drawn above earlier ones.
        scene.group().insert(object);
        object->isVisible = true;
    }
}

}  // namespace pellimore::rewards
