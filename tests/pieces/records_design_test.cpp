// The twelve records held against the game design's own tables: every scene
// field, every vehicle entry, the reveal lists and the scenery slots' set-up
// places. The expected values are typed here from the design, never read from
// the records, so a record that drifts from its table fails here.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/puzzles/puzzles.h"
#include "game/puzzles/scenery.h"
#include "game/puzzles/scenery_rules.h"

namespace pellimore {
namespace {

using R = Reveal;
using V = Vehicle;

// The scene fields of one record. What a table leaves out is off (false, 0, empty).
struct SceneFacts {
    // The key handed to sceneconfig(); the record found must carry the same number.
    int puzzle = 0;
    std::string_view cover, horn, sirenimage, hornimage;
    bool sirenhidden = false, hornhidden = false;
    bool drivemode = false;
    double maxspeed = 0, speedgain = 0, speeddecay = 0;
    bool scenerystrips = false, trees = false, windmill = false;
    // Rows with a nonzero texturey are the ones whose revealorder holds R::texturestrips, so
    // adding or dropping strips means changing both.
    double texturey = 0;
    bool yellowlines = false;
    // Nonzero only in rows that set yellowlines. The scenery test below relies on the same
    // numbers: 269 in puzzle 4 and 265 in puzzles 6 and 11.
    double laneliney = 0;
    bool scrollleft = false, traffic = false, snow = false;
    // The rows with a role other than none, 4, 11 and 12, are also the ones that list R::penguin
    // in revealorder.
    PenguinRole role = PenguinRole::none;
    bool roadsidetrees = false, twovehiclesiren = false;
    // An empty optional is not the same as two false lanes. Puzzle 9 expects a stored {false,
    // false}, while puzzle 4 expects no value at all, and the comparison tells them apart.
    std::optional<std::array<bool, 2>> lanes{};
    // Left at {0, 0} in the rows that give no lanes; the four rows that set lanes, 8 to 11, set
    // this too.
    std::array<int, 2> lanechoices{};
    std::vector<V> hornsirens{};
    // Compared as a sequence, so the right steps in the wrong order fail as well.
    std::vector<R> revealorder{};
};

// clang-format off
const SceneFacts kScenes[] = {
    {.puzzle = 1, .cover = "metro.jpg", .horn = "doublehorn.wav", .sirenimage = "sirenbutton.png",
     .hornimage = "hornbutton.png",
     .revealorder = {R::cover, R::firetruck}},
    {.puzzle = 2, .cover = "forestcover.jpg", .horn = "vwhorn.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "hornbutton.png", .drivemode = true, .maxspeed = 8, .speedgain = 0.05,
     .speeddecay = -0.02, .scenerystrips = true, .texturey = 160,
     .revealorder = {R::cover, R::redplane, R::texturestrips, R::treestrips, R::redvw}},
    {.puzzle = 3, .cover = "farm.jpg", .horn = "vwhorn.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "hornbutton.png", .hornhidden = true, .drivemode = true, .maxspeed = 0.6,
     .speedgain = 0.03, .speeddecay = -0.01, .windmill = true,
     .revealorder = {R::cover, R::redplane, R::windmill, R::tractor}},
    {.puzzle = 4, .cover = "snowhills.jpg", .horn = "vwhorn.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "hornbutton.png", .drivemode = true, .maxspeed = 8, .speedgain = 0.05,
     .speeddecay = -0.02, .texturey = 160, .yellowlines = true, .laneliney = 269,
     .traffic = true, .snow = true, .role = PenguinRole::roadsidepenguin,
     .revealorder = {R::snow, R::cover, R::penguin, R::lanelines, R::texturestrips, R::yellowvw,
                     R::police, R::tealcar, R::redvw}},
    {.puzzle = 5, .cover = "sky.jpg", .horn = "vwhorn.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "hornbutton.png", .sirenhidden = true, .hornhidden = true, .maxspeed = 8,
     .speedgain = 0.05, .speeddecay = -0.02,
     .revealorder = {R::cover, R::yellowplane, R::redplane}},
    {.puzzle = 6, .cover = "mountain.jpg", .horn = "vwhorn.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "hornbutton.png", .drivemode = true, .maxspeed = 8, .speedgain = 0.05,
     .speeddecay = -0.02, .texturey = 202, .yellowlines = true, .laneliney = 265,
     .traffic = true, .roadsidetrees = true,
     .revealorder = {R::cover, R::texturestrips, R::lanelines, R::roadsidetrees, R::purplecar,
                     R::police, R::tealcar, R::redvw}},
    {.puzzle = 7, .cover = "metro.jpg", .horn = "vwhorn.wav", .sirenimage = "sirenbutton.png",
     .hornimage = "hornbutton.png", .maxspeed = 8, .speedgain = 0.05, .speeddecay = -0.02,
     .scrollleft = true, .traffic = true, .twovehiclesiren = true,
     .revealorder = {R::cover, R::purplecar, R::yellowvw, R::firetruck, R::police}},
    {.puzzle = 8, .cover = "lake.jpg", .horn = "vwhorn.wav", .sirenimage = "sirenbutton.png",
     .hornimage = "hornbutton.png", .sirenhidden = true, .traffic = true,
     .twovehiclesiren = true, .lanes = std::array{true, true}, .lanechoices = {2, 3},
     .revealorder = {R::cover, R::yellowvw, R::firetruck, R::tealcar, R::redvw, R::police}},
    {.puzzle = 9, .cover = "farm.jpg", .horn = "vwhorn.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "hornbutton.png", .hornhidden = true, .drivemode = true, .maxspeed = 0.6,
     .speedgain = 0.03, .speeddecay = -0.01, .texturey = 202, .twovehiclesiren = true,
     .lanes = std::array{false, false}, .lanechoices = {2, 3},
     .revealorder = {R::cover, R::yellowplane, R::texturestrips, R::tractor, R::yellowvw}},
    {.puzzle = 10, .cover = "mountain.jpg", .horn = "siren.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "sirenbutton.png", .drivemode = true, .maxspeed = 8, .speedgain = 0.05,
     .speeddecay = -0.02, .texturey = 202, .yellowlines = true, .laneliney = 265,
     .traffic = true, .roadsidetrees = true, .twovehiclesiren = true,
     .lanes = std::array{false, true}, .lanechoices = {2, 3}, .hornsirens = {V::police},
     .revealorder = {R::cover, R::texturestrips, R::lanelines, R::roadsidetrees, R::yellowvw,
                     R::firetruck, R::tealcar, R::police}},
    {.puzzle = 11, .cover = "snowhills.jpg", .horn = "siren.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "sirenbutton.png", .drivemode = true, .maxspeed = 8, .speedgain = 0.05,
     .speeddecay = -0.02, .texturey = 202, .yellowlines = true, .laneliney = 265,
     .traffic = true, .snow = true, .role = PenguinRole::roadsidepenguin,
     .twovehiclesiren = true, .lanes = std::array{true, false}, .lanechoices = {3, 3},
     .hornsirens = {V::police, V::firetruck},
     .revealorder = {R::snow, R::cover, R::redplane, R::penguin, R::texturestrips, R::lanelines,
                     R::firetruck, R::tealcar, R::redvw, R::police}},
    {.puzzle = 12, .cover = "sky.jpg", .horn = "vwhorn.wav", .sirenimage = "wheelbutton.png",
     .hornimage = "hornbutton.png", .sirenhidden = true, .hornhidden = true, .maxspeed = 8,
     .speedgain = 0.05, .speeddecay = -0.02, .snow = true,
     .role = PenguinRole::penguinpassenger,
     .revealorder = {R::snow, R::cover, R::yellowplane, R::penguin}},
};
// clang-format on

// One switched-on vehicle entry, in the columns of the design's tables. Every
// vehicle a puzzle does not list is off.
struct VehicleFacts {
    // Puzzle and vehicle together are the key that listed() searches by. Keep one row per pair,
    // because the search stops at the first match and would never compare a second one.
    int puzzle;
    V vehicle;
    // A start x of -100 or 700 is outside the picture's place, which runs from x 95 to 480. Rows
    // that start at -100 have a positive rotaterate and rows that start at 700 a negative one, so
    // a flipped sign in either column stands out.
    double scale, x, y, rotaterate;
    bool inmotion, mirrored;
    int wheellink;
};

// clang-format off
const VehicleFacts kVehicles[] = {
    //  puzzle  vehicle       scale   x     y    rate  inmotion mirrored link
    {1,  V::firetruck,   0.7,  361,  224,  -3, true,  false,  0},
    {2,  V::redvw,       1,    289,  199,   0, false, false,  1},
    {2,  V::redplane,    0.25, 550,   28,   0, false, false,  0},
    {3,  V::tractor,     1,    213,  222,   0, false, false,  1},
    {3,  V::redplane,    0.25, 550,   28,   0, false, false,  0},
    {4,  V::police,      0.95, -100, 245,   3, false, false,  0},
    {4,  V::redvw,       0.95, -100, 230,   3, false, false,  1},
    {4,  V::tealcar,     0.95, -100, 250,   3, false, false,  0},
    {4,  V::yellowvw,    0.9,  359,  198,   0, false, false, -1},
    {4,  V::penguin,     0.3,  173,  199,   0, false, false,  0},
    {5,  V::yellowplane, 1,    271,  198,   0, false, false,  0},
    {5,  V::redplane,    0.5,  381,   60,   0, false, false,  0},
    {6,  V::police,      0.85, -100, 245,   3, false, false,  0},
    {6,  V::redvw,       0.85, -100, 230,   3, false, false,  1},
    {6,  V::tealcar,     0.85, -100, 250,   3, false, false,  0},
    {6,  V::purplecar,   0.8,  355,  216,   0, false, false, -1},
    {7,  V::police,      1,    203,  228,   4, true,  false,  0},
    {7,  V::firetruck,   0.7,  700,  180,  -2, false, false,  0},
    {7,  V::yellowvw,    0.9,  700,  180,  -2, false, false,  0},
    {7,  V::purplecar,   0.8,  700,  200,  -2, false, false,  0},
    {8,  V::firetruck,   0.5,  700,  210,  -4, false, false,  0},
    {8,  V::police,      0.5,  -100, 257,   3, false, false,  0},
    {8,  V::tealcar,     0.5,  396,  225,   5, false, true,   0},
    {8,  V::redvw,       0.5,  175,  253,   3, false, false,  1},
    {8,  V::yellowvw,    0.5,  700,  210,  -4, false, false, -1},
    {9,  V::tractor,     0.5,  206,  196,   0, false, false,  1},
    {9,  V::yellowvw,    0.75, 371,  255,   0, false, false, -1},
    {9,  V::yellowplane, 0.25, 162,   43,   0, false, false,  0},
    {10, V::firetruck,   0.8,  700,  190,  -4, false, false,  0},
    {10, V::police,      1,    244,  234,   0, false, false,  1},
    {10, V::tealcar,     0.8,  596,  215,   5, false, true,   0},
    {10, V::yellowvw,    0.8,  700,  190,  -4, false, false, -1},
    {11, V::firetruck,   0.75, 297,  198,   0, false, false, -1},
    {11, V::police,      0.8,  -100, 257,   3, false, false,  0},
    {11, V::tealcar,     0.8,  -100, 250,   3, false, false,  0},
    {11, V::redvw,       0.8,  -100, 240,   3, false, false,  0},
    {11, V::redplane,    0.25, 365,   48,   0, false, false,  0},
    {11, V::penguin,     0.3,  -173, 199,   0, false, false,  0},
    {12, V::yellowplane, 1,    271,  198,   0, false, false,  0},
    {12, V::penguin,     0.3,  298,  138,   0, false, false,  0},
};
// clang-format on

// Plane drift and tractor drive: points per frame, the wrap bound and where it wraps to.
struct DriftFacts {
    // Together with vehicle this is the key for drift(). The pair must also have a row in
    // kVehicles, which the end of the VehicleEntries test checks.
    int puzzle;
    V vehicle;
    // The sign of driftstep decides which side the bound is on. The red plane of puzzle 2 starts
    // at x 550 and moves -0.25 a frame, so it needs 550 / 0.25 = 2200 frames to come to 0, and
    // then goes back to 550. The yellow plane of puzzle 5 moves +1 towards 700 and goes back to
    // -150.
    double driftstep, wrapat, wrapto;
};

// The two tractors have a step of 0 but still carry wrap values, so a zero driftstep does not mean
// that the other two fields are zero. A switched-on vehicle with no row here is expected to have
// all three at 0.
const DriftFacts kDrifts[] = {
    {2, V::redplane, -0.25, 0, 550},    {3, V::redplane, -0.25, 0, 550},
    {3, V::tractor, 0, 600, -50},       {5, V::yellowplane, 1, 700, -150},
    {5, V::redplane, -0.5, 0, 650},     {9, V::tractor, 0, 535, 30},
    {9, V::yellowplane, 0.25, 550, 0},  {11, V::redplane, -0.25, 0, 550},
    {12, V::yellowplane, 1, 700, -150},
};

// Where the tractor's smoke emitter "smoke1" stands at set-up, and the offset a
// record gives it when it gives one. Without one the offset is (33, -64) times
// the tractor's scale.
struct SmokeFacts {
    int puzzle;
    // Empty means that the record stores no offset and the scaled default applies.
    std::optional<Offset> smokeoffset;
    // The emitter's place in the scene, which is the tractor's position plus the offset, not the
    // offset alone.
    double x, y;
};

const SmokeFacts kSmoke[] = {
    {3, std::nullopt, 246, 158},
    {9, Offset{16.5, -32}, 222.5, 164},
};

// Finds the expected row for a vehicle in a puzzle. Null is a normal answer and means that the
// vehicle must be off there, so callers test the pointer before using it.
const VehicleFacts* listed(int puzzle, V v) {
    for (const VehicleFacts& f : kVehicles)
        if (f.puzzle == puzzle && f.vehicle == v) return &f;
    return nullptr;
}
// The same search over the drift rows; null here stands for a step and wrap values of 0.
const DriftFacts* drift(int puzzle, V v) {
    for (const DriftFacts& f : kDrifts)
        if (f.puzzle == puzzle && f.vehicle == v) return &f;
    return nullptr;
}

TEST(RecordsAgainstTheDesign, SceneFields) {
    // A record added without a row in kScenes fails here instead of going unchecked.
    ASSERT_EQ(std::size(kScenes), std::size_t(puzzleCount));
    for (const SceneFacts& f : kScenes) {
        SCOPED_TRACE("puzzle " + std::to_string(f.puzzle));
        const SceneConfig* c = sceneconfig(f.puzzle);
        // Every check below reads through c, so a failed lookup ends the whole test, including the
        // rows that follow.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->puzzlenumber, f.puzzle);
        EXPECT_EQ(c->coverpicture, f.cover);
        EXPECT_EQ(c->hornsound, f.horn);
        EXPECT_EQ(c->sirenimage, f.sirenimage);
        EXPECT_EQ(c->hornimage, f.hornimage);
        // The engine sound has no column in SceneFacts because a single rule covers it: puzzle 1
        // has none and the others share one file.
        EXPECT_EQ(c->enginesound, f.puzzle == 1 ? "" : "bulldozer.wav");
        EXPECT_EQ(c->sirenhidden, f.sirenhidden);
        EXPECT_EQ(c->hornhidden, f.hornhidden);
        EXPECT_EQ(c->drivemode, f.drivemode);
        // The decimal fields are compared with a tolerance of a few units in the last place, which
        // is far too tight to let a changed table value through.
        EXPECT_DOUBLE_EQ(c->maxspeed, f.maxspeed);
        EXPECT_DOUBLE_EQ(c->speedgain, f.speedgain);
        EXPECT_DOUBLE_EQ(c->speeddecay, f.speeddecay);
        EXPECT_EQ(c->scenerystrips, f.scenerystrips);
        EXPECT_EQ(c->trees, f.trees);
        EXPECT_EQ(c->windmill, f.windmill);
        EXPECT_DOUBLE_EQ(c->texturey, f.texturey);
        EXPECT_EQ(c->yellowlines, f.yellowlines);
        EXPECT_DOUBLE_EQ(c->laneliney, f.laneliney);
        EXPECT_EQ(c->scrollleft, f.scrollleft);
        EXPECT_EQ(c->traffic, f.traffic);
        EXPECT_EQ(c->snow, f.snow);
        EXPECT_FALSE(c->fire);  // off in every record
        EXPECT_EQ(c->penguinrole, f.role);
        EXPECT_EQ(c->roadsidetrees, f.roadsidetrees);
        EXPECT_EQ(c->twovehiclesiren, f.twovehiclesiren);
        EXPECT_EQ(c->trafficlanes, f.lanes);
        EXPECT_EQ(c->lanechoices, f.lanechoices);
        // The record's list is copied into a vector so that length, order and content are compared
        // in one step. An empty list matches the rows that leave hornsirens out.
        EXPECT_EQ(std::vector<V>(c->hornsirens.begin(), c->hornsirens.end()), f.hornsirens);
        EXPECT_EQ(std::vector<R>(c->revealorder.begin(), c->revealorder.end()), f.revealorder);
    }
}

// Goes through every puzzle and every vehicle in vehicleOrder, not just the listed rows, so a
// vehicle switched on by mistake is caught as surely as one that is missing.
TEST(RecordsAgainstTheDesign, VehicleEntries) {
    for (int n = 1; n <= puzzleCount; ++n) {
        const SceneConfig& c = *sceneconfig(n);
        for (V v : vehicleOrder) {
            SCOPED_TRACE("puzzle " + std::to_string(n) + " " + std::string(vehicleName(v)));
            const VehicleEntry& e = c.entry(v);
            const VehicleFacts* f = listed(n, v);
            // This has to be an assertion that stops the test: once it holds, a null f means an
            // entry that is off, and the next line can skip it. The other fields of an entry that
            // is off are not compared.
            ASSERT_EQ(e.on, f != nullptr);
            if (!f) continue;
            EXPECT_DOUBLE_EQ(e.scale, f->scale);
            EXPECT_DOUBLE_EQ(e.x, f->x);
            EXPECT_DOUBLE_EQ(e.y, f->y);
            EXPECT_DOUBLE_EQ(e.rotaterate, f->rotaterate);
            EXPECT_EQ(e.inmotion, f->inmotion);
            EXPECT_EQ(e.mirrored, f->mirrored);
            EXPECT_EQ(e.wheellink, f->wheellink);
            const DriftFacts* d = drift(n, v);
            // Without a drift row the expected values are 0, so a parked car that gains a drift or
            // a wrap bound fails.
            EXPECT_DOUBLE_EQ(e.driftstep, d ? d->driftstep : 0);
            EXPECT_DOUBLE_EQ(e.wrapat, d ? d->wrapat : 0);
            EXPECT_DOUBLE_EQ(e.wrapto, d ? d->wrapto : 0);
            // Tractors are left out because one of them stores an offset; the smoke test below
            // checks theirs.
            if (v != V::tractor) {
                EXPECT_EQ(e.smokeoffset.x, 0);
                EXPECT_EQ(e.smokeoffset.y, 0);
            }
        }
    }
    // Every row names a vehicle that its puzzle switches on, once.
    for (const VehicleFacts& f : kVehicles) EXPECT_TRUE(sceneconfig(f.puzzle)->entry(f.vehicle).on);
    // The loop above asks for a drift row only after it has found a vehicle row, so a drift row
    // without one would never be compared. This pass finds such rows.
    for (const DriftFacts& f : kDrifts) EXPECT_NE(listed(f.puzzle, f.vehicle), nullptr);
}

// Works out the emitter's place from the record in two steps, first choosing the stored offset or
// the default, then adding the tractor's position, and compares the result with kSmoke.
TEST(RecordsAgainstTheDesign, TractorSmokeStartsAtItsExhaust) {
    for (const SmokeFacts& f : kSmoke) {
        SCOPED_TRACE("puzzle " + std::to_string(f.puzzle));
        const VehicleEntry& t = sceneconfig(f.puzzle)->tractor;
        ASSERT_TRUE(t.on);
        // A record shows that it has no offset of its own by holding (0, 0). One nonzero
        // coordinate is enough to count as stored.
        const bool carried = t.smokeoffset.x != 0 || t.smokeoffset.y != 0;
        // Checks which branch is taken before checking the numbers. In puzzle 9 the stored (16.5,
        // -32) equals the default at scale 0.5, so the final position alone could not show that
        // the offset had been dropped from the record.
        ASSERT_EQ(carried, f.smokeoffset.has_value());
        // A record's own offset is used as stored; only the default scales with the tractor.
        const Offset off = carried ? t.smokeoffset : Offset{33 * t.scale, -64 * t.scale};
        // Compares the stored offset by itself, so that a wrong offset is reported apart from a
        // wrong tractor position.
        if (f.smokeoffset) {
            EXPECT_DOUBLE_EQ(off.x, f.smokeoffset->x);
            EXPECT_DOUBLE_EQ(off.y, f.smokeoffset->y);
        }
        // Scaling a stored offset a second time would show up here: puzzle 9 would get 206 + 8.25
        // = 214.25 instead of 222.5.
        EXPECT_DOUBLE_EQ(t.x + off.x, f.x);
        EXPECT_DOUBLE_EQ(t.y + off.y, f.y);
    }
}

// The scenery slots as set-up places them: image, size, x, y (centre, or foot for
// the roadside trees) and scale, in records that switch them on.
TEST(RecordsAgainstTheDesign, ScenerySlotsStandWhereTheirRecordsPutThem) {
    struct Case {
        int puzzle;
        // Counted from 1, as in the slot table's own numbering.
        int slot;
        std::string_view image;
        // x and y are the place expected after the record has been applied. The two texture
        // strips, 385 wide and centred at 287.5 and 672.5, cover x 95 to 480 and 480 to 865, so
        // they meet without a gap.
        double width, height, x, y, scale;
        // Says which point of the image y refers to, so a tree's y cannot be compared with a
        // centred slot's without allowing for its height.
        SceneryAnchor anchor;
    };
    using A = SceneryAnchor;
    // clang-format off
    const Case cases[] = {
        // Lane lines at `laneliney` 269 and 265, line 4 one point higher.
        {4, 7, "yellowline.png", 47, 5, 129, 269, 1, A::centre},
        {4, 8, "yellowline.png", 47, 5, 238, 269, 1, A::centre},
        {4, 9, "yellowline.png", 47, 5, 347, 269, 1, A::centre},
        {4, 10, "yellowline.png", 47, 5, 455, 268, 1, A::centre},
        {11, 7, "yellowline.png", 47, 5, 129, 265, 1, A::centre},
        {11, 10, "yellowline.png", 47, 5, 455, 264, 1, A::centre},
        {6, 10, "yellowline.png", 47, 5, 455, 264, 1, A::centre},
        // Texture strips at `texturey`.
        {9, 3, "texture.png", 385, 320, 287.5, 202, 1, A::centre},
        {9, 4, "texture.png", 385, 320, 672.5, 202, 1, A::centre},
        {11, 3, "texture.png", 385, 320, 287.5, 202, 1, A::centre},
        {11, 4, "texture.png", 385, 320, 672.5, 202, 1, A::centre},
        // Roadside trees, standing on their feet.
        {6, 11, "tree1.png", 84, 163, 157, 229, 0.88, A::foot},
        {6, 12, "tree1.png", 84, 163, 237, 218, 1, A::foot},
        {6, 13, "tree3.png", 101, 197, 341, 229, 1, A::foot},
        {6, 14, "tree2.png", 55, 113, 429, 216, 1, A::foot},
        {6, 15, "tree3.png", 101, 197, 550, 223, 1, A::foot},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE("puzzle " + std::to_string(k.puzzle) + " slot " + std::to_string(k.slot));
        // Slot numbers start at 1 and the array at 0, so slot 7 is element 6.
        const ScenerySlot& s = sceneryslots[std::size_t(k.slot - 1)];
        // The lookup relies on the array being in slot order. If a slot is inserted or moved, this
        // stops the test before the wrong slot's fields are compared.
        ASSERT_EQ(s.slot, k.slot);
        EXPECT_EQ(s.image, k.image);
        EXPECT_DOUBLE_EQ(s.width, k.width);
        EXPECT_DOUBLE_EQ(s.height, k.height);
        EXPECT_DOUBLE_EQ(s.x, k.x);
        // Only y is worked out from the record as well as the slot; image, size, x and scale are
        // read from the slot alone. Slot 10 shows the difference: its x is 455 in puzzles 4, 6 and
        // 11, while its y is 269 - 1 = 268 in puzzle 4 and 265 - 1 = 264 in the other two.
        EXPECT_DOUBLE_EQ(sceneryY(*sceneconfig(k.puzzle), s), k.y);
        EXPECT_DOUBLE_EQ(s.scale, k.scale);
        EXPECT_EQ(s.anchor, k.anchor);
    }
}

}  // namespace
}  // namespace pellimore
