// Where the scenery of a reward scene goes: the scenery slots each reveal
// entry shows, and the way each kind of moving scenery runs in a record. The
// puzzle pictures and the reward features read the same rules, so the picture
// and the scene that follows it agree.
#pragma once

#include <array>
#include <span>

#include "game/puzzles/sceneconfig.h"
#include "game/puzzles/scenery.h"

namespace pellimore {

// The scenery slots each reveal entry raises and shows, in that order.
struct RevealSlots {
    Reveal entry;
    FixedList<int, 5> slots;
};
inline constexpr std::array<RevealSlots, 5> revealslots{{
    {Reveal::treestrips, {1, 2}},
    {Reveal::texturestrips, {3, 4}},
    {Reveal::windmill, {5, 6}},
    {Reveal::lanelines, {7, 8, 9, 10}},
    {Reveal::roadsidetrees, {11, 12, 13, 14, 15}},
}};

// The slots of `entry`; none for the vehicle, snow and cover entries.
constexpr std::span<const int> revealSlots(Reveal entry) {
    for (const RevealSlots& r : revealslots)
        if (r.entry == entry) return {r.slots.begin(), r.slots.end()};
    return {};
}

// The y at which `slot` stands at set-up in `record`: the texture strips take
// `texturey`, the lane lines `laneliney` (slot 10 one point higher), the others
// their own.
constexpr double sceneryY(const SceneConfig& record, const ScenerySlot& slot) {
    if (slot.slot == 3 || slot.slot == 4) return record.texturey;
    if (slot.slot >= 7 && slot.slot <= 10) return record.laneliney + slot.y;
    return slot.y;
}

// The kinds of scenery that move in a reward scene.
enum class SceneryKind {
    texturestrips,
    lanelines,
    roadsidetrees,
    treestrips,
    roadsidepenguin,
    tractor,
};

enum class Direction { leftward, rightward, still };

// The scenery that follows the lane in use in a two-lane record.
constexpr bool laneBound(SceneryKind kind) {
    return kind == SceneryKind::texturestrips || kind == SceneryKind::lanelines ||
           kind == SceneryKind::roadsidetrees;
}

// The way `kind` runs in `record`, every reward frame. Whether it runs at all
// (its switch, `drivemode`) is the feature's own test.
constexpr Direction sceneryDirection(const SceneConfig& record, SceneryKind kind) {
    if (record.trafficlanes && laneBound(kind)) {
        if (record.laneon(1)) return Direction::rightward;
        if (record.laneon(2)) return Direction::leftward;
        return Direction::still;
    }
    switch (kind) {
        case SceneryKind::texturestrips:
            if (record.firststripform()) return Direction::leftward;
            return record.scrollleft ? Direction::leftward : Direction::rightward;
        case SceneryKind::lanelines:
            return record.scrollleft ? Direction::still : Direction::rightward;
        case SceneryKind::roadsidetrees:
        case SceneryKind::roadsidepenguin:
        case SceneryKind::tractor:
            return Direction::rightward;
        case SceneryKind::treestrips:
            return Direction::leftward;
    }
    return Direction::still;
}

}  // namespace pellimore
