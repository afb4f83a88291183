// Which slots each reveal entry shows, and which way each kind of moving
// scenery runs in each record.
#include "game/puzzles/scenery_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/puzzles/puzzles.h"

namespace {

using pellimore::Direction;
using pellimore::Reveal;
using pellimore::SceneConfig;
using pellimore::sceneryDirection;
using pellimore::SceneryKind;

TEST(SceneryRules, EachRevealEntryShowsItsSlots) {
    struct Case {
        Reveal entry;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {Reveal::treestrips, {1, 2}},
        {Reveal::texturestrips, {3, 4}},
        {Reveal::windmill, {5, 6}},
        {Reveal::lanelines, {7, 8, 9, 10}},
        {Reveal::roadsidetrees, {11, 12, 13, 14, 15}},
        {Reveal::cover, {}},
        {Reveal::snow, {}},
        {Reveal::tractor, {}},
    };
    for (const Case& c : cases) {
        const auto slots = pellimore::revealSlots(c.entry);
        EXPECT_EQ(std::vector<int>(slots.begin(), slots.end()), c.slots) << int(c.entry);
    }
}

TEST(SceneryRules, RecordsRunTheirSceneryTheWayTheirLanesSay) {
    constexpr auto L = Direction::leftward, R = Direction::rightward, S = Direction::still;
    struct Case {
        int puzzle;
        Direction texture, lines, roadside;
    };
    const Case cases[] = {
        {2, L, R, R},                 // first strip form: texture strips always leftward
        {3, L, R, R},  {4, R, R, R},  // `scrollleft` false
        {6, R, R, R},                 // `scrollleft` false
        {7, L, S, R},                 // `scrollleft` true: lines stand
        {8, R, R, R},                 // both lanes: lane 1 decides
        {9, S, S, S},                 // two-lane record with no lane in use
        {10, L, L, L},                // lane 2
        {11, R, R, R},                // lane 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        const SceneConfig& r = *pellimore::sceneconfig(c.puzzle);
        EXPECT_EQ(sceneryDirection(r, SceneryKind::texturestrips), c.texture);
        EXPECT_EQ(sceneryDirection(r, SceneryKind::lanelines), c.lines);
        EXPECT_EQ(sceneryDirection(r, SceneryKind::roadsidetrees), c.roadside);
        // Never bound to a lane.
        EXPECT_EQ(sceneryDirection(r, SceneryKind::treestrips), L);
        EXPECT_EQ(sceneryDirection(r, SceneryKind::roadsidepenguin), R);
        EXPECT_EQ(sceneryDirection(r, SceneryKind::tractor), R);
    }
}

TEST(SceneryRules, CarryingTheLanesDecidesNotTheirValue) {
    // The same record without the field follows `scrollleft`; with both lanes
    // off it stands.
    SceneConfig without{.puzzlenumber = 10, .drivemode = true, .scrollleft = false};
    SceneConfig with = without;
    with.trafficlanes = std::array{false, false};
    EXPECT_EQ(sceneryDirection(without, SceneryKind::texturestrips), Direction::rightward);
    EXPECT_EQ(sceneryDirection(with, SceneryKind::texturestrips), Direction::still);
    EXPECT_EQ(sceneryDirection(with, SceneryKind::lanelines), Direction::still);
    EXPECT_EQ(sceneryDirection(with, SceneryKind::roadsidetrees), Direction::still);
    EXPECT_EQ(sceneryDirection(with, SceneryKind::tractor), Direction::rightward);
}

}  // namespace
