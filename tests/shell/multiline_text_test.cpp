// The centred multi-line text helper on real text objects.
#include <gtest/gtest.h>

#include "engine/display/group.h"
#include "engine/display/text.h"
#include "game/text/multiline.h"
#include "support/harness.h"

namespace {

// Builds centred text groups on a harness runtime and measures the finished lines. The table test
// compares line order, positions and bounds with expected centres, with and without a given
// spacing. The other tests restyle the lines through loopGroup after building, and ask for
// embossed text.
struct Case {
    std::vector<std::string> lines;
    float size;
    // Empty leaves the choice to the helper; the expected centres then fit half the size, so size
    // 20 steps by 20 / 2 + 10 = 20.
    std::optional<float> spacing;
    std::vector<float> ys;
};

TEST(MultilineText, StacksLinesAboutTheCentre) {
    harness::Harness h;
    const Case cases[] = {
        {{"Puzzle"}, 12, {}, {0}},
        {{"Puzzle", "Settings"}, 12, {}, {-12, 0}},
        {{"Puzzle", "Settings"}, 12, 10.f, {-16, 0}},
        {{"one", "two", "three"}, 20, {}, {-25, -5, 15}},
        {{"a", "b", "c", "d"}, 10, {}, {-20, -10, 0, 10}},
        {{}, 12, {}, {}},
    };
    for (const auto& c : cases) {
        auto group =
            text::newCenteredMultilineText(h.rt(), c.lines, "PrintBold", c.size, c.spacing);
        // An empty list of lines must still give a group, just one without children.
        ASSERT_TRUE(group);
        // The group comes back without a parent, so inserting it is up to the caller.
        EXPECT_EQ(group->parent(), nullptr);
        ASSERT_EQ(group->numChildren(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            auto t = std::dynamic_pointer_cast<engine::Text>(group->child(i));
            ASSERT_TRUE(t);
            EXPECT_EQ(t->text(), c.lines[i]);
            EXPECT_FLOAT_EQ(t->x, 0);
            EXPECT_FLOAT_EQ(t->y, c.ys[i]) << c.lines.size() << " lines, line " << i + 1;
            const auto b = t->contentBounds();
            EXPECT_NEAR((b.xMin + b.xMax) / 2, 0, 0.51f);
            EXPECT_NEAR((b.yMin + b.yMax) / 2, c.ys[i], 0.51f);
        }
    }
}

TEST(MultilineText, ResizingThroughLoopGroupKeepsEachCentre) {
    harness::Harness h;
    auto group = text::newCenteredMultilineText(h.rt(), {"Puzzle", "Settings"}, "PrintBold", 12);
    h.stage().insert(group);
    group->x = 320;
    group->y = 270;
    std::vector<std::string> seen;
    text::loopGroup(*group, [&](engine::DisplayObject& child) {
        auto& t = dynamic_cast<engine::Text&>(child);
        seen.push_back(t.text());
        t.setSize(16);
        t.setColor({1, 1, 1, 1});
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Puzzle", "Settings"}));
    // Resizing must not lay the lines out again: the first stays at 270 - 12 = 258, although lines
    // built at size 16 would start at 270 - 16 = 254.
    const float ys[] = {258, 270};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto b = group->child(i)->contentBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, 320, 0.51f);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, ys[i], 0.51f);
    }
}

TEST(MultilineText, EmbossedLinesAreTextsToo) {
    harness::Harness h;
    auto group = text::newCenteredMultilineText(h.rt(), {"a", "b"}, "PrintBold", 12, {}, true);
    ASSERT_EQ(group->numChildren(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Text>(group->child(0))->style().embossed);
}

}  // namespace
