// Stored settings that are damaged or out of range reach the board as defaults.
#include <gtest/gtest.h>

#include <limits>

#include "game/board/board_settings.h"

namespace {

using nlohmann::json;
using pellimore::board::readBoardSettings;

// Only the five counts 9, 12, 16, 20 and 24 pass, and the number must be whole: 24.0 reads as 24,
// while 12.5 and 1e300 give 9. Text is not parsed, so "12" gives 9 too.
TEST(BoardSettings, PieceCountFallsBackToNineUnlessValid) {
    struct Case {
        json stored;
        int expected;
    };
    const Case cases[] = {
        {9, 9},     {12, 12},   {16, 16},  {20, 20},    {24, 24},
        {24.0, 24}, {7, 9},     {0, 9},    {-12, 9},    {12.5, 9},
        {"12", 9},  {"abc", 9}, {true, 9}, {json(), 9}, {json::array({12}), 9},
        {1e300, 9}, {25, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        EXPECT_EQ(readBoardSettings(c.stored, true, true, 40).numberofpieces, c.expected);
    }
}

// There is no upper limit, so 1000 passes, and fractions such as 0.25 stay as they are; zero
// already counts as out of range.
TEST(BoardSettings, MarginMustBeAPositiveFiniteNumber) {
    struct Case {
        json stored;
        double expected;
    };
    const Case cases[] = {
        {40, 40},
        {12.5, 12.5},
        {0.25, 0.25},
        {0, 40},
        {-5, 40},
        {"40", 40},
        {json(), 40},
        {false, 40},
        {std::numeric_limits<double>::quiet_NaN(), 40},
        {std::numeric_limits<double>::infinity(), 40},
        {1000, 1000},
    };
    for (const Case& c : cases) {
        // The NaN and infinity cases print as null here, because JSON text has no form for them.
        SCOPED_TRACE(c.stored.dump());
        EXPECT_DOUBLE_EQ(readBoardSettings(9, true, true, c.stored).margin, c.expected);
    }
}

// A null value, as for a setting never stored, also turns both on; 1 and "true" do not.
TEST(BoardSettings, HelpAndOutlineAreOnOnlyWhenTrue) {
    struct Case {
        json stored;
        bool expected;
    };
    const Case cases[] = {
        {true, true}, {false, false}, {"true", false}, {1, false}, {json(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // One stored value feeds both flags, so each case checks the two together.
        const auto s = readBoardSettings(9, c.stored, c.stored, 40);
        EXPECT_EQ(s.backhelp, c.expected);
        EXPECT_EQ(s.outline, c.expected);
    }
}

}  // namespace
