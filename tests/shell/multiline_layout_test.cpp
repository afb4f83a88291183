// Where the centred multi-line helper puts each line's centre.
#include <gtest/gtest.h>

#include "game/text/multiline.h"

namespace {

// Checks the line-centre arithmetic without text objects: the helper is called once per 1-based
// line, and neighbouring centres are expected half the size plus the spacing apart, so size 12
// with spacing 6 steps by 12 / 2 + 6 = 12.
struct LayoutCase {
    int count;
    float size;
    float spacing;
    std::vector<float> ys;
};

TEST(CenteredLines, LineCentres) {
    const LayoutCase cases[] = {
        {1, 12, 6, {0}},
        {2, 12, 6, {-12, 0}},  // the title's settings label
        {2, 12, 10, {-16, 0}},
        {3, 20, 10, {-25, -5, 15}},
        {4, 10, 5, {-20, -10, 0, 10}},
        {5, 10, 5, {-22.5f, -12.5f, -2.5f, 7.5f, 17.5f}},
    };
    for (const auto& c : cases)
        for (int i = 1; i <= c.count; ++i)
            EXPECT_FLOAT_EQ(text::centeredLineY(i, c.count, c.size, c.spacing), c.ys[i - 1])
                << c.count << " lines at " << c.size << "/" << c.spacing << ", line " << i;
}

}  // namespace
