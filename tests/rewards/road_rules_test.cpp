// The road scenes' rules without a display: the roadside trees' wrap and
// re-roll, and the police car's lap to the right.
#include "game/rewards/road_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace {

using namespace pellimore;
using namespace pellimore::rewards;

// The five trees as set-up leaves them: x, foot, scale of slots 11 to 15.
std::array<TreePlace, 5> setUpTrees() {
    return {{{157, 229, 0.88}, {237, 218, 1}, {341, 229, 1}, {429, 216, 1}, {550, 223, 1}}};
}

// A draw that hands out the given numbers in turn and notes each range asked for.
struct ScriptedDraw {
    explicit ScriptedDraw(std::vector<int> given = {}) : numbers(std::move(given)) {}
    std::vector<int> numbers;
    std::vector<std::pair<int, int>> asked;
    size_t next = 0;
    Draw draw() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return numbers.at(next++);
        };
    }
};

TEST(RoadsideTrees, RightwardTheFifthTreeWrapsOnTheFirstFrameAfterTheOthersMoved) {
    struct Case {
        double speed;
    };
    for (const Case c : {Case{0}, Case{0.03}, Case{8}}) {
        SCOPED_TRACE(c.speed);
        auto trees = setUpTrees();
        ScriptedDraw d({73, 220});
        roadsidetreestep(trees, c.speed, Direction::rightward, d.draw());
        const std::array<double, 4> starts = {157, 237, 341, 429};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(trees[i].x, starts[i] + c.speed) << "slot " << 11 + i;
        }
        // Slots 11 to 14 keep their set-up scales and feet.
        EXPECT_DOUBLE_EQ(trees[0].scale, 0.88);
        EXPECT_DOUBLE_EQ(trees[0].foot, 229);
        EXPECT_DOUBLE_EQ(trees[3].foot, 216);
        // Slot 15: re-rolled (scale first, foot second), put at 50, then moved.
        EXPECT_EQ(d.asked, (std::vector<std::pair<int, int>>{{50, 100}, {215, 230}}));
        EXPECT_DOUBLE_EQ(trees[4].scale, 0.73);
        EXPECT_DOUBLE_EQ(trees[4].foot, 220);
        EXPECT_DOUBLE_EQ(trees[4].x, 50 + c.speed);
        // At rest it then stands there: no second wrap.
        roadsidetreestep(trees, 0, Direction::rightward, d.draw());
        EXPECT_DOUBLE_EQ(trees[4].x, 50 + c.speed);
        EXPECT_EQ(d.asked.size(), 2u);
    }
}

TEST(RoadsideTrees, WrapOnlyStrictlyBeyondTheirBound) {
    struct Case {
        Direction direction;
        double x, speed;
        bool wraps;
        double after;
    };
    const Case cases[] = {
        {Direction::rightward, 522, 2, false, 524}, {Direction::rightward, 522.01, 2, true, 52},
        {Direction::rightward, 600, 8, true, 58},   {Direction::rightward, 522.5, 0, true, 50},
        {Direction::leftward, 50, 2, false, 48},    {Direction::leftward, 49.99, 2, true, 520},
        {Direction::leftward, -40, 8, true, 514},   {Direction::leftward, 49.5, 0, true, 522},
        {Direction::still, 600, 8, false, 600},     {Direction::still, -40, 8, false, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " speed " << c.speed);
        std::array<TreePlace, 1> tree{{{c.x, 229, 1}}};
        ScriptedDraw d({50, 230});
        roadsidetreestep(tree, c.speed, c.direction, d.draw());
        EXPECT_DOUBLE_EQ(tree[0].x, c.after);
        EXPECT_EQ(d.asked.size(), c.wraps ? 2u : 0u);
        EXPECT_DOUBLE_EQ(tree[0].scale, c.wraps ? 0.5 : 1);
        EXPECT_DOUBLE_EQ(tree[0].foot, c.wraps ? 230 : 229);
    }
}

TEST(RoadsideTrees, LeftwardNothingWrapsOnTheFirstFrame) {
    auto trees = setUpTrees();
    ScriptedDraw d;
    roadsidetreestep(trees, 3, Direction::leftward, d.draw());
    EXPECT_TRUE(d.asked.empty());
    EXPECT_DOUBLE_EQ(trees[4].x, 547);
    EXPECT_DOUBLE_EQ(trees[0].x, 154);
}

TEST(RoadsideTrees, TwoWrapsInOneFrameDrawLowerSlotFirst) {
    std::array<TreePlace, 3> trees{{{530, 229, 1}, {300, 218, 1}, {540, 223, 1}}};
    ScriptedDraw d({60, 215, 99, 230});
    roadsidetreestep(trees, 1, Direction::rightward, d.draw());
    EXPECT_DOUBLE_EQ(trees[0].scale, 0.6);
    EXPECT_DOUBLE_EQ(trees[0].foot, 215);
    EXPECT_DOUBLE_EQ(trees[1].x, 301);
    EXPECT_DOUBLE_EQ(trees[2].scale, 0.99);
    EXPECT_DOUBLE_EQ(trees[2].foot, 230);
}

// From a fixed seed, many laps at full speed: every re-roll lands in its
// range, in hundredths and whole points, and both ends of each are reached.
TEST(RoadsideTrees, ReRollsFromAFixedSeedStayInTheirRanges) {
    engine::Random random(20270101);
    const Draw draw = [&random](int lo, int hi) { return random.range(lo, hi); };
    auto trees = setUpTrees();
    std::set<int> scales, feet;
    int wraps = 0;
    for (int frame = 0; frame < 30000; ++frame) {
        auto before = trees;
        roadsidetreestep(trees, 8, Direction::rightward, draw);
        for (size_t i = 0; i < trees.size(); ++i) {
            const TreePlace& t = trees[i];
            if (t.x > before[i].x) {  // moved on without a wrap: nothing drawn
                EXPECT_EQ(t.scale, before[i].scale);
                EXPECT_EQ(t.foot, before[i].foot);
                continue;
            }
            ++wraps;
            EXPECT_DOUBLE_EQ(t.x, 58);
            const double hundredths = t.scale * 100;
            EXPECT_NEAR(hundredths, std::round(hundredths), 1e-9);
            scales.insert(static_cast<int>(std::lround(hundredths)));
            EXPECT_EQ(t.foot, std::round(t.foot));
            feet.insert(static_cast<int>(t.foot));
        }
    }
    EXPECT_GT(wraps, 2000);
    EXPECT_EQ(*scales.begin(), 50);
    EXPECT_EQ(*scales.rbegin(), 100);
    EXPECT_EQ(scales.size(), 51u);
    EXPECT_EQ(*feet.begin(), 215);
    EXPECT_EQ(*feet.rbegin(), 230);
    EXPECT_EQ(feet.size(), 16u);
}

// With `rotaterate` 4 the car moves one point a frame: from 203 it reaches 600
// after 397 frames, the 398th puts it at -50, and a lap then takes 651 frames.
TEST(PoliceCar, LapsFrom203With397FramesTo600AndLapsOf651) {
    for (double rate : {4.0, -4.0}) {
        SCOPED_TRACE(rate);
        double x = 203;
        int frame = 0;
        while (x < 600) {
            x = policecardrive(x, rate);
            ++frame;
        }
        EXPECT_EQ(frame, 397);
        EXPECT_DOUBLE_EQ(x, 600);
        x = policecardrive(x, rate);
        EXPECT_DOUBLE_EQ(x, -50) << "frame 398";
        int lap = 0;
        do {
            x = policecardrive(x, rate);
            ++lap;
        } while (x != -50);
        EXPECT_EQ(lap, 651);
    }
}

TEST(PoliceCar, AtOrPast600ItJumpsWithoutMovingJustShortItMovesPastFirst) {
    struct Case {
        double x, rate, after;
    };
    const Case cases[] = {
        {600, 4, -50},   {612.5, 4, -50},  {599.5, 4, 600.5},
        {600.5, 4, -50}, {-50, 3, -49.25}, {100, 0, 100},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(policecardrive(c.x, c.rate), c.after) << c.x;
}

}  // namespace
