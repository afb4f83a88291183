// Vehicle rigs in a headless run: what a make builds, wheel turns, blinks under
// a seeded random source, the penguin's wave and outfits, sirens, clean-up, and
// operations on rigs whose scene is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/display/group.h"
#include "engine/display/sprite.h"
#include "game/vehicles/cars.h"
#include "support/harness.h"

namespace pellimore {
namespace {

// Describes one sprite of a rig at rest. A test compares sequence with the sprite's current
// sequence name and restFrame with its sheet frame.
struct SpriteFacts {
    std::string sequence;
    int restFrame;  // sheet frame shown before the sequence plays
};

// Offsets and sizes are those at scale 1. Making a rig at another scale multiplies dx and dy, but
// width and height stay as listed, because the size change sits in the wheel's xScale and yScale.
struct WheelFacts {
    float dx, dy, width, height;
};

// Slots number the parts of the rigs in one run, the sprites first and then the wheels. The fire
// truck starts at 1 with three sprites and two wheels, so it fills 1 to 5 and the police car
// starts at 6. The tests below use such numbers directly (4 is the truck's first wheel), so adding
// a part to a rig shifts the slots after it.
struct RigFacts {
    Vehicle vehicle;
    int firstSlot;
    std::vector<SpriteFacts> sprites;  // in drawing order, body first
    std::vector<WheelFacts> wheels;
    bool hasSiren;
};

// What each rig holds, as the game design lists it.
const RigFacts kRigs[] = {
    {Vehicle::firetruck,
     1,
     {{"body", 7}, {"eyes", 2}, {"siren", 4}},
     {{-98, 59, 54, 53}, {108, 61, 53, 53}},
     true},
    {Vehicle::police,
     6,
     {{"body", 7}, {"eyes", 2}, {"siren", 5}},
     {{-61, 41, 29, 30}, {66, 41, 29, 30}},
     true},
    {Vehicle::purplecar,
     11,
     {{"body", 3}, {"eyes", 2}},
     {{-79, 30, 40, 40}, {75, 31, 40, 40}},
     false},
    {Vehicle::redvw, 15, {{"body", 5}, {"eyes", 2}}, {{-86, 50, 40, 40}, {68, 50, 40, 40}}, false},
    {Vehicle::yellowvw,
     19,
     {{"body", 5}, {"eyes", 2}},
     {{-70, 50, 40, 40}, {90, 52, 40, 40}},
     false},
    {Vehicle::tealcar,
     23,
     {{"body", 3}, {"eyes", 2}},
     {{-77, 30, 40, 40}, {78, 29, 40, 40}},
     false},
    {Vehicle::tractor,
     27,
     {{"body", 5}, {"eyes", 4}},
     {{70, 54, 64, 64}, {-53, 36, 102, 102}},
     false},
    {Vehicle::yellowplane, 31, {{"body", 3}, {"eyes", 2}}, {}, false},
    {Vehicle::redplane, 33, {{"body", 3}, {"eyes", 2}}, {}, false},
    {Vehicle::penguin,
     35,
     {{"body", 4}, {"eyes", 2}, {"arm", 6}, {"scarf", 5}, {"earmuff", 1}},
     {},
     false},
};

class Rigs : public ::testing::Test {
  protected:
    // Must stay above c, which is initialised from h.rt(): members are built in the order they are
    // declared.
    harness::Harness h{harness::headlessOptions(960, 640, 2)};
    Cars& c = cars(h.rt());

    // Builds a rig in a new group on the stage with both drag switches off. The stage keeps the
    // group alive, so a test may ignore the returned pointer and reach the parts through c.part().
    engine::GroupPtr made(Vehicle vehicle, double scale = 1) {
        auto g = engine::Group::create();
        h.stage().insert(g);
        c.operations(vehicle).make(scale, g, false, false, "smoke1");
        return g;
    }
    // Gives null both for an empty slot and for a part that is not a sprite, such as a wheel.
    std::shared_ptr<engine::Sprite> spriteAt(int slot) {
        return std::dynamic_pointer_cast<engine::Sprite>(c.part(slot));
    }
};

TEST_F(Rigs, MakeBuildsEveryPartHiddenInSlotOrder) {
    const double scale = 0.5;
    for (const RigFacts& rig : kRigs) {
        SCOPED_TRACE(rigName(rig.vehicle));
        auto g = made(rig.vehicle, scale);
        EXPECT_FALSE(g->isVisible);
        ASSERT_EQ(g->numChildren(), rig.sprites.size() + rig.wheels.size());
        EXPECT_TRUE(c.holdsSheet(rig.vehicle));

        // Runs on through both loops, so slot minus firstSlot is the part's index in the group.
        // For the fire truck, the first wheel is slot 4 and child 3, and at scale 0.5 its x is -98
        // * 0.5 = -49.
        int slot = rig.firstSlot;
        for (const SpriteFacts& s : rig.sprites) {
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(g->child(slot - rig.firstSlot));
            ASSERT_NE(sprite, nullptr) << "slot " << slot;
            EXPECT_EQ(sprite, c.part(slot));
            EXPECT_EQ(sprite->sequence(), s.sequence);
            EXPECT_EQ(sprite->sheetFrame(), s.restFrame);
            EXPECT_FALSE(sprite->isPlaying());
            EXPECT_EQ(sprite->x, 0);
            EXPECT_EQ(sprite->y, 0);
            EXPECT_FLOAT_EQ(sprite->xScale, scale);
            EXPECT_FLOAT_EQ(sprite->yScale, scale);
            ++slot;
        }
        for (const WheelFacts& w : rig.wheels) {
            auto wheel = g->child(slot - rig.firstSlot);
            EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(wheel), nullptr);
            EXPECT_EQ(wheel, c.part(slot));
            EXPECT_FLOAT_EQ(wheel->x, w.dx * scale);
            EXPECT_FLOAT_EQ(wheel->y, w.dy * scale);
            EXPECT_FLOAT_EQ(wheel->width(), w.width);
            EXPECT_FLOAT_EQ(wheel->height(), w.height);
            EXPECT_FLOAT_EQ(wheel->xScale, scale);
            EXPECT_EQ(wheel->rotation, 0);
            ++slot;
        }
        const VehicleOperations& ops = c.operations(rig.vehicle);
        // An operation a rig lacks is an empty function, so code that walks the whole table has to
        // test siren and rotate before calling them.
        EXPECT_EQ(static_cast<bool>(ops.siren), rig.hasSiren);
        EXPECT_EQ(static_cast<bool>(ops.rotate), !rig.wheels.empty());
    }
}

TEST_F(Rigs, MakeRefusesAMissingGroupOrAScaleThatIsNotPositive) {
    auto g = engine::Group::create();
    // NaN needs its own case because every ordered comparison with it is false: a check written as
    // scale <= 0 would let it through.
    for (double scale : {0.0, -0.5, std::nan("")})
        EXPECT_THROW(c.makepenguin(scale, g, false, false), std::invalid_argument) << scale;
    // The refusal has to come before the first part is inserted, or the caller would be left with
    // half a rig.
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_THROW(c.makepenguin(0.5, nullptr, false, false), std::invalid_argument);
}

TEST_F(Rigs, FireTruckAtScaleSevenTenthsPlacesItsWheelAndOverlays) {
    auto g = made(Vehicle::firetruck, 0.7);
    g->x = 240;
    g->y = 160;
    g->isVisible = true;
    h.frames(1);
    auto wheel = c.part(4);
    // The wheel's position is local to the group, so moving the group to 240, 160 does not show
    // here: -98 * 0.7 = -68.6 and 59 * 0.7 = 41.3. The content bounds below do include the scale:
    // 54 * 0.7 = 37.8 wide and 53 * 0.7 = 37.1 high.
    EXPECT_NEAR(wheel->x, -68.6, 1e-4);
    EXPECT_NEAR(wheel->y, 41.3, 1e-4);
    const engine::Bounds b = wheel->contentBounds();
    EXPECT_NEAR(b.width(), 37.8, 0.01);
    EXPECT_NEAR(b.height(), 37.1, 0.01);
    for (int slot : {2, 3}) {
        EXPECT_EQ(c.part(slot)->x, 0);
        EXPECT_FLOAT_EQ(c.part(slot)->xScale, 0.7f);
    }
    // The body sprite measures its canvas, 338 x 188 at scale 1.
    EXPECT_FLOAT_EQ(c.part(1)->width(), 338);
    EXPECT_FLOAT_EQ(c.part(1)->height(), 188);
}

TEST_F(Rigs, WheelsTurnBySignAndTheTractorsBackWheelByRatio) {
    struct Case {
        Vehicle vehicle;
        std::vector<double> turns;
        int frontSlot, backSlot;
        double front, back;
    };
    // The tractor's back wheel turns 0.63 degrees for each degree of the front one. Turns of 4.5
    // and -1.5 leave the front at 3 and the back at 3 * 0.63 = 1.89. On the other vehicles listed,
    // both wheels turn alike.
    const Case cases[] = {
        {Vehicle::tractor, {10}, 29, 30, 10, 6.3},
        {Vehicle::tractor, {-10}, 29, 30, -10, -6.3},
        {Vehicle::tractor, {4.5, -1.5}, 29, 30, 3, 1.89},
        {Vehicle::firetruck, {5, 5}, 4, 5, 10, 10},
        {Vehicle::police, {-2.5}, 9, 10, -2.5, -2.5},
        // Rotation accumulates without wrapping.
        {Vehicle::tealcar, {200, 200}, 25, 26, 400, 400},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(rigName(k.vehicle));
        // A new rig for each case starts its wheels at 0, so the three tractor cases do not add
        // up.
        made(k.vehicle);
        for (double deg : k.turns) c.operations(k.vehicle).rotate(deg);
        EXPECT_NEAR(c.part(k.frontSlot)->rotation, k.front, 1e-4);
        EXPECT_NEAR(c.part(k.backSlot)->rotation, k.back, 1e-4);
    }
}

TEST_F(Rigs, PositiveTurnIsClockwiseAndAnticlockwiseInAFlippedGroup) {
    for (float flip : {1.f, -1.f}) {
        auto g = made(Vehicle::purplecar);
        g->xScale = flip;
        g->x = 240;
        g->y = 160;
        c.rotatepurplecar(90);
        auto wheel = c.part(13);
        // The wheel's top point swings to the right when the turn is clockwise.
        const engine::Point centre = wheel->localToContent(0, 0);
        // Content y grows downwards, so a clockwise quarter turn takes the point at (0, -10) to
        // (10, 0): level with the centre and to its right. An xScale of -1 mirrors that to the
        // left.
        const engine::Point top = wheel->localToContent(0, -10);
        EXPECT_NEAR(top.y, centre.y, 1e-3);
        if (flip > 0)
            EXPECT_GT(top.x, centre.x);
        else
            EXPECT_LT(top.x, centre.x);
    }
}

// Runs the blink step the way the unit does it, with a mirror of its random source.
struct BlinkModel {
    engine::Random random;
    int count = 0;
    // Adds 1 to 4 and reports a blink only when the sum goes beyond 300, so count stays within 0
    // to 300 between steps. From 298 a draw of 3 gives 301, which blinks and restarts at 0; the
    // excess is not carried over.
    bool step() {
        count += random.range(1, 4);
        if (count > 300) {
            count = 0;
            return true;
        }
        return false;
    }
};

TEST_F(Rigs, EyesCloseOncePastThreeHundredThenOpenAndTheCountRestarts) {
    made(Vehicle::redvw);
    // Seeded after the rig is made, so that nothing drawn earlier can shift the sequence. From
    // here on the unit has to draw exactly once per blink call, and running frames must draw
    // nothing, or the counts part at the next comparison.
    c.random().seed(99);
    BlinkModel model{engine::Random(99)};
    auto eyes = spriteAt(16);
    int blinks = 0;
    for (int call = 0; call < 400; ++call) {
        const bool expected = model.step();
        c.blinkredvw();
        ASSERT_EQ(c.blinkcount(Vehicle::redvw), model.count) << "call " << call;
        if (!expected) continue;
        ++blinks;
        ASSERT_TRUE(eyes->isPlaying());
        EXPECT_EQ(eyes->sheetFrame(), 2);  // open first
        // A frame lasts 1000 / 30 ms, so 9 frames make 300 ms and the 12 after them bring the
        // total to 700 ms, beyond the end of the blink.
        h.frames(9);                       // 300 ms: the middle third of 600 ms
        EXPECT_EQ(eyes->sheetFrame(), 1);  // closed
        h.frames(12);                      // past 600 ms
        EXPECT_FALSE(eyes->isPlaying());
        EXPECT_EQ(eyes->sheetFrame(), 2);  // open again
    }
    // At 1 to 4 a call, 400 calls pass 300 between two and six times.
    EXPECT_GE(blinks, 2);
    EXPECT_LE(blinks, 6);
}

TEST_F(Rigs, ACountOfExactlyThreeHundredWaitsForTheNextStep) {
    // Find a seed whose count lands on 300 exactly, as the game would meet it.
    std::uint64_t seed = 0;
    int callsTo300 = 0;
    // Stops at the first seed that fits; 0 means none was found. Many seeds jump over the mark,
    // since the inner loop can leave count anywhere from 300 to 303.
    for (std::uint64_t s = 1; s < 500 && !seed; ++s) {
        engine::Random r(s);
        int count = 0, calls = 0;
        while (count < 300) {
            count += r.range(1, 4);
            ++calls;
        }
        if (count == 300) {
            seed = s;
            callsTo300 = calls;
        }
    }
    ASSERT_NE(seed, 0u);
    made(Vehicle::tractor);
    c.random().seed(seed);
    auto eyes = spriteAt(28);
    for (int i = 0; i < callsTo300; ++i) c.blinktractor();
    EXPECT_EQ(c.blinkcount(Vehicle::tractor), 300);
    EXPECT_FALSE(eyes->isPlaying());
    // The smallest draw is 1, so whatever comes next takes the count beyond 300 and must start the
    // blink.
    c.blinktractor();
    EXPECT_EQ(c.blinkcount(Vehicle::tractor), 0);
    EXPECT_TRUE(eyes->isPlaying());
    EXPECT_EQ(eyes->sheetFrame(), 4);
}

TEST_F(Rigs, BlinkCountersAreIndependentAndSurviveCleanupAndRemake) {
    made(Vehicle::yellowplane);
    made(Vehicle::redplane);
    // Twenty steps add between 20 and 80, too little to reach the restart, so the count is sure to
    // be above zero.
    for (int i = 0; i < 20; ++i) c.blinkyellowplane();
    const int yellow = c.blinkcount(Vehicle::yellowplane);
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(c.blinkcount(Vehicle::redplane), 0);
    c.yellowplanecleanup();
    made(Vehicle::yellowplane);  // the next scene
    EXPECT_EQ(c.blinkcount(Vehicle::yellowplane), yellow);
}

TEST_F(Rigs, PenguinWavesOnTheDrawOfTwentyOneAndBlinksAfter) {
    made(Vehicle::penguin);
    c.random().seed(5);
    engine::Random mirror(5);
    auto wing = spriteAt(37);
    int waves = 0;
    for (int call = 0; call < 3000 && waves < 2; ++call) {
        const bool wave = mirror.range(1, 100) == 21;
        // The mirror must make the same draws in the same order as the unit, first the wave's and
        // then the blink's. Leaving this one out would put the two sources out of step from the
        // next call on.
        mirror.range(1, 4);  // the blink step's draw
        c.blinkpenguin();
        ASSERT_EQ(wing->isPlaying(), wave) << "call " << call;
        if (!wave) continue;
        ++waves;
        // 6, 7, 6, 8 over 1050 ms, twice; then it rests on 8.
        std::vector<int> seen;
        // 66 frames last 2200 ms, a little more than the two loops of 1050 ms. The frame is read
        // before time moves on, so the opening 6 is caught, and only changes are stored.
        for (int f = 0; f < 66; ++f) {
            if (seen.empty() || seen.back() != wing->sheetFrame())
                seen.push_back(wing->sheetFrame());
            h.frames(1);
        }
        EXPECT_EQ(seen, (std::vector<int>{6, 7, 6, 8, 6, 7, 6, 8}));
        EXPECT_FALSE(wing->isPlaying());
        EXPECT_EQ(wing->sheetFrame(), 8);
    }
    EXPECT_EQ(waves, 2);
}

TEST_F(Rigs, PenguinWearsBothAtMakeAndEachOfFourOutfitsByDraw) {
    made(Vehicle::penguin);
    auto scarf = c.part(38);
    auto muffs = c.part(39);
    EXPECT_TRUE(scarf->isVisible);
    EXPECT_TRUE(muffs->isVisible);
    struct Outfit {
        bool scarf, muffs;
    };
    // Indexed by draw minus one: 1 wears both, 2 only the earmuffs, 3 only the scarf and 4
    // neither.
    const Outfit byDraw[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    c.random().seed(3);
    engine::Random mirror(3);
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        const int draw = mirror.range(1, 4);
        drawn.insert(draw);
        c.changepenguin();
        EXPECT_EQ(scarf->isVisible, byDraw[draw - 1].scarf) << "draw " << draw;
        EXPECT_EQ(muffs->isVisible, byDraw[draw - 1].muffs) << "draw " << draw;
    }
    // Without this, a seed that never drew one of the outfits would leave that outfit unchecked
    // while the test still passed.
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(Rigs, SirenFlashesOnAHiddenRigAndASecondCallKeepsItsBeat) {
    struct Case {
        Vehicle vehicle;
        int slot;
        int first, second;
    };
    const Case cases[] = {{Vehicle::firetruck, 3, 4, 6}, {Vehicle::police, 8, 5, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(rigName(k.vehicle));
        auto g = made(k.vehicle);
        ASSERT_FALSE(g->isVisible);
        auto light = spriteAt(k.slot);
        EXPECT_EQ(light->sheetFrame(), k.first);  // rests on its first light
        c.operations(k.vehicle).siren();
        std::vector<int> frames;
        for (int f = 0; f < 90; ++f) {
            // Forty frames are 1333 ms, in the middle of the third light. A restart here would
            // hold the first light until 1833 ms, while the check below expects the change at 1500
            // ms.
            if (f == 40) c.operations(k.vehicle).siren();
            h.frames(1);
            frames.push_back(light->sheetFrame());
        }
        EXPECT_TRUE(light->isPlaying());
        // 500 ms a light: 15 frames each, unbroken by the second call.
        for (int f = 0; f < 90; ++f) {
            const double t = (f + 1) * 1000.0 / 30;
            EXPECT_EQ(frames[f], (static_cast<int>(t / 500) % 2 == 0) ? k.first : k.second)
                << "frame " << f;
        }
    }
}

TEST_F(Rigs, CleanupDropsOnlyTheSheet) {
    auto g = made(Vehicle::firetruck);
    // Adds at most 120, so the count cannot restart and the value kept below is not zero.
    for (int i = 0; i < 30; ++i) c.blinkfiretruck();
    const int count = c.blinkcount(Vehicle::firetruck);
    c.firetrucksiren();
    c.firetruckcleanup();
    EXPECT_FALSE(c.holdsSheet(Vehicle::firetruck));
    EXPECT_EQ(g->numChildren(), 5u);
    EXPECT_EQ(c.blinkcount(Vehicle::firetruck), count);
    for (int slot = 1; slot <= 5; ++slot) EXPECT_NE(c.part(slot), nullptr);
    // The parts still draw from the sheet they were made with.
    g->isVisible = true;
    g->x = 240;
    g->y = 160;
    h.frames(2);
    EXPECT_TRUE(spriteAt(3)->isPlaying());
    // A point 10 above the group's centre falls on the body, so an opaque pixel shows that the
    // picture is still drawn after the clean-up.
    EXPECT_GT(h.pixel(240, 150).a, 0.5f);
    c.firetruckcleanup();  // again: nothing changes
    EXPECT_FALSE(c.holdsSheet(Vehicle::firetruck));
}

TEST_F(Rigs, OperationsAfterTheScenesGroupIsGoneDoNothing) {
    {
        // The braces end the test's own hold on the scene. Each rig's group is held only by the
        // scene once its loop pass is over, so the null slots below show that the unit does not
        // keep parts alive.
        auto scene = engine::Group::create();
        h.stage().insert(scene);
        for (const VehicleOperations& ops : c.operationTable()) {
            auto g = engine::Group::create();
            scene->insert(g);
            ops.make(0.5, g, false, false, "smoke1");
        }
        c.firetrucksiren();
        h.frames(3);
        scene->removeSelf();  // the scene leaves; the last reference goes below
    }
    h.frames(1);
    for (int slot = 1; slot <= 39; ++slot) EXPECT_EQ(c.part(slot), nullptr) << slot;
    for (const VehicleOperations& ops : c.operationTable()) {
        if (ops.rotate) ops.rotate(12);
        // Each call adds at least 1, so 400 calls are sure to pass 300 and reach the step that
        // plays the eyes, with no eyes there.
        for (int i = 0; i < 400; ++i) ops.blink();
        if (ops.siren) ops.siren();
        ops.cleanup();
    }
    c.changepenguin();
    // Lets time run after the calls, so that an animation or timer still holding on to a lost part
    // would show up here.
    h.frames(30);
}

TEST_F(Rigs, ASecondMakeTakesOverTheSlotsAndTheFirstRigStandsStill) {
    auto first = made(Vehicle::police);
    // Taken before the second make, because afterwards the slots lead only to the new rig's parts.
    auto firstWheel = c.part(9);
    auto firstLight = spriteAt(8);
    auto second = made(Vehicle::police);
    EXPECT_NE(c.part(9), firstWheel);
    c.rotatepolicecar(30);
    c.policecarsiren();
    EXPECT_EQ(firstWheel->rotation, 0);
    EXPECT_FALSE(firstLight->isPlaying());
    EXPECT_EQ(c.part(9)->rotation, 30);
    EXPECT_EQ(first->numChildren(), 5u);
}

TEST_F(Rigs, DragSwitchesShowTheGroupAndMoveWhatIsTouched) {
    auto g = engine::Group::create();
    h.stage().insert(g);
    c.makepurplecar(1, g, false, true);
    EXPECT_TRUE(g->isVisible);
    g->x = 200;
    g->y = 160;
    // The touch travels 60 across and 20 down in total, which takes the group from 200, 160 to
    // 260, 180.
    h.drag({{200, 150}, {220, 160}, {260, 170}});
    EXPECT_FLOAT_EQ(g->x, 260);
    EXPECT_FLOAT_EQ(g->y, 180);

    auto parts = engine::Group::create();
    h.stage().insert(parts);
    c.makeredvw(1, parts, true, false);
    parts->isVisible = true;
    parts->x = 240;
    parts->y = 160;
    // Overlays span the whole canvas, so the eyes (above the body) take the touch.
    auto eyes = c.part(16);
    h.drag({{240, 150}, {250, 150}});
    EXPECT_FLOAT_EQ(eyes->x, 10);
    EXPECT_FLOAT_EQ(c.part(15)->x, 0);
    // The touched part rose to the top of its group.
    EXPECT_EQ(parts->child(parts->numChildren() - 1), eyes);
}

}  // namespace
}  // namespace pellimore
