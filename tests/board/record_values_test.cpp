// Values the scene takes from its record: where the tractor's smoke stands and
// starts, and the channel the upper-right slot's sound starts on.
#include <gtest/gtest.h>

#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using pellimore::Vehicle;
using pellimore::board::SoundOwner;

TEST(TractorSmoke, StandsWhereTheRecordPutsItAndStartsAtTheTractorsReveal) {
    struct Case {
        int puzzle;
        float x, y;
    };
    // Puzzle 3 takes the default offset at the tractor's scale 1; puzzle 9's
    // record stores its offset for the half-size tractor already.
    const Case cases[] = {{3, 246, 158}, {9, 222.5f, 164}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        BoardOptions o;
        o.puzzle = c.puzzle;
        BoardFixture f(std::move(o));
        auto smoke = f.scene().vehicle(Vehicle::tractor).smoke;
        ASSERT_TRUE(smoke);
        EXPECT_FLOAT_EQ(smoke->x, c.x);
        EXPECT_FLOAT_EQ(smoke->y, c.y);
        ASSERT_TRUE(f.effects().emitter("smoke1"));
        EXPECT_EQ(f.effects().emitter("smoke1")->starts, 0);
        f.solve();
        EXPECT_EQ(f.effects().emitter("smoke1")->starts, 1);
    }
}

TEST(SirenSlot, StartsOnChannelFourteenWhereTwoVehiclesLight) {
    for (int n = 1; n <= pellimore::puzzleCount; ++n) {
        SCOPED_TRACE(n);
        BoardOptions o;
        o.puzzle = n;
        BoardFixture f(std::move(o));
        const int start = n >= 7 && n <= 11 ? 14 : 20;
        EXPECT_EQ(f.scene().channel(SoundOwner::siren).held(), start);
        EXPECT_EQ(f.scene().channel(SoundOwner::horn).held(), 19);
        EXPECT_EQ(f.scene().channel(SoundOwner::passingsiren).held(), 15);
        EXPECT_EQ(f.scene().channel(SoundOwner::engine).held(), pellimore::board::kNoChannel);
        EXPECT_EQ(f.scene().channel(SoundOwner::engine).own(), 20);
    }
}

}  // namespace
