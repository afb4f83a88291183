// The mountain road (puzzle 10) and the snowy hills (puzzle 11) on the board
// with the game's feature table: one wheel turn per vehicle and frame, by its
// rate plus its link times this frame's speed, and the traffic at the speed of
// the frame before.
#include <gtest/gtest.h>

#include <map>

#include "engine/display/group.h"
#include "game/board/reward_feature.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::withGameFeatures;
using pellimore::Vehicle;

TEST(MountainScenes, EachVehicleTurnsOnceAFrameByItsRateAndLinkWhileDriving) {
    // Wheel turn per frame: rate + link x speed, typed from the design's tables.
    struct Turn {
        Vehicle v;
        double rate, link;
    };
    struct Case {
        int puzzle;
        std::vector<Turn> turns;
        Vehicle crossing;  // the lane's first vehicle
        double direction;
    };
    const Case cases[] = {
        {10,
         {{Vehicle::firetruck, -4, 0},
          {Vehicle::police, 0, 1},
          {Vehicle::tealcar, 5, 0},
          {Vehicle::yellowvw, -4, -1}},
         Vehicle::tealcar,
         -1},
        {11,
         {{Vehicle::firetruck, 0, -1},
          {Vehicle::police, 3, 0},
          {Vehicle::tealcar, 3, 0},
          {Vehicle::redvw, 3, 0}},
         Vehicle::redvw,
         +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.puzzle);
        BoardFixture f(withGameFeatures(c.puzzle));
        f.solve();
        f.h().frames(20);  // the drive button has faded in
        auto& scene = f.scene();
        f.h().touchDown(4, 443, 30);
        double previous = scene.drive().speed();
        for (int frame = 0; frame < 120; ++frame) {
            std::map<Vehicle, int> calls;
            for (const Turn& t : c.turns) calls[t.v] = f.vehicles().calls(t.v).rotate;
            const float x = scene.vehicle(c.crossing).rig->x;
            f.h().frames(1);
            const double speed = scene.drive().speed();
            for (const Turn& t : c.turns) {
                EXPECT_EQ(f.vehicles().calls(t.v).rotate, calls[t.v] + 1)
                    << pellimore::vehicleName(t.v) << " frame " << frame;
                EXPECT_NEAR(f.vehicles().calls(t.v).lastRotate, t.rate + t.link * speed, 1e-9)
                    << pellimore::vehicleName(t.v) << " frame " << frame;
            }
            EXPECT_NEAR(scene.vehicle(c.crossing).rig->x - x, c.direction * (3 + previous), 1e-3)
                << frame;
            previous = speed;
        }
        EXPECT_NEAR(previous, 0.03 * 120, 1e-6);
        f.h().touchUp(4, 443, 30);
    }
}

}  // namespace
