/*
 * Makes the roadside trees and scrolls them, re-rolling size and foot at each wrap. `makeScenery`
 * must run before `step`, since it seeds `trees_` with the places the images start from. Each step
 * applies the rule to `trees_`, then copies the result to the display objects, so a place or scale
 * set on an object elsewhere lasts only until the next step.
 */
#include "game/rewards/roadside_trees.h"

#include "engine/display/display_object.h"
#include "game/puzzles/scenery.h"
#include "game/puzzles/scenery_rules.h"

namespace pellimore::rewards {

void RoadsideTrees::makeScenery(board::RewardScene& scene, board::SceneryTable& table) {
    SceneryFeature::makeScenery(scene, table);
    const std::span<const int> slots = revealSlots(Reveal::roadsidetrees);
    for (size_t i = 0; i < trees_.size(); ++i) {
        const ScenerySlot& tree = scenerySlot(slots[i]);
        // The foot takes the record's y from `sceneryY`, as the image does, so the first step
        // causes no jump.
        trees_[i] = {tree.x, sceneryY(scene.record(), tree), tree.scale};
    }
}

void RoadsideTrees::step(board::RewardSlot, board::RewardScene& scene) {
    roadsidetreestep(trees_, scene.drive().speed(),
                     sceneryDirection(scene.record(), SceneryKind::roadsidetrees),
                     [&scene](int lo, int hi) { return scene.random(lo, hi); });
    // The trees stand on their foot (bottom-centre anchor): y is the foot, and
    // a new scale leaves it where it is.
    const std::span<const int> slots = revealSlots(Reveal::roadsidetrees);
    // Index i must pair with the same slot here as in `makeScenery`.
    for (size_t i = 0; i < trees_.size(); ++i) {
        engine::DisplayObject& tree = *scene.scenery()[static_cast<size_t>(slots[i])];
        tree.x = static_cast<float>(trees_[i].x);
        tree.y = static_cast<float>(trees_[i].foot);
        tree.xScale = tree.yScale = static_cast<float>(trees_[i].scale);
    }
}

std::unique_ptr<board::RewardFeature> makeRoadsideTrees(const SceneConfig& record) {
    if (!record.roadsidetrees) return nullptr;
    return std::make_unique<RoadsideTrees>();
}

}  // namespace pellimore::rewards
