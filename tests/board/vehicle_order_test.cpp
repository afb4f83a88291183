// The scene builds, steps and cleans up its rigs in the vehicle table's order
// and inserts them with the police car first.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using pellimore::Vehicle;
using pellimore::board::RewardScene;

using V = Vehicle;
// Differs from kInsertOrder only in its first two entries, so those two tell the orders apart.
const std::vector<Vehicle> kTableOrder{V::firetruck, V::police, V::purplecar, V::tealcar,
                                       V::tractor,   V::redvw,  V::yellowvw,  V::yellowplane,
                                       V::redplane,  V::penguin};
const std::vector<Vehicle> kInsertOrder{V::police,   V::firetruck, V::purplecar, V::tealcar,
                                        V::tractor,  V::redvw,     V::yellowvw,  V::yellowplane,
                                        V::redplane, V::penguin};

// Switches every vehicle on and notes the per-vehicle step's order.
class AllVehicles : public pellimore::board::RewardFeature {
  public:
    // Grows by one entry per vehicle stepped and runs on across frames until the test clears it.
    std::vector<Vehicle> stepped;
    std::string_view name() const override { return "all vehicles"; }
    void switchOnVehicles(RewardScene& s) override {
        // Each vehicle has to be on, since the test dereferences the rig of every one.
        for (Vehicle v : kTableOrder) s.vehicle(v).entry.on = true;
    }
    void afterVehicle(Vehicle v, RewardScene&) override { stepped.push_back(v); }
};

TEST(VehicleOrders, BuildStepCleanUpByTheTableInsertPoliceFirst) {
    auto feature = std::make_unique<AllVehicles>();
    // Taken before the pointer is moved into the options; the move hands over ownership but leaves
    // the object in place, so the reference holds while the fixture keeps the feature.
    AllVehicles& probe = *feature;
    BoardOptions o;
    o.features.push_back(std::move(feature));
    BoardFixture f(std::move(o));
    EXPECT_EQ(f.vehicles().made(), kTableOrder);

    // Pairs sort by draw index first, which turns the list into back-to-front order: police comes
    // out ahead of firetruck although it was pushed second.
    std::vector<std::pair<int, Vehicle>> drawn;
    for (Vehicle v : kTableOrder) drawn.push_back({f.drawIndex(*f.scene().vehicle(v).rig), v});
    std::sort(drawn.begin(), drawn.end());
    std::vector<Vehicle> inserted;
    for (auto& [index, v] : drawn) inserted.push_back(v);
    EXPECT_EQ(inserted, kInsertOrder);
    // The tractor's smoke lies right above the tractor.
    auto smoke = f.scene().vehicle(V::tractor).smoke;
    ASSERT_TRUE(smoke);
    EXPECT_EQ(f.drawIndex(*smoke), f.drawIndex(*f.scene().vehicle(V::tractor).rig) + 1);

    f.solve();
    // Drops the steps noted so far, so the list compared below holds one frame's ten entries.
    probe.stepped.clear();
    f.h().frames(1);
    EXPECT_EQ(probe.stepped, kTableOrder);

    // Setting the flag only asks for the leave; the frame that follows does the clean-up.
    f.switchscene() = true;
    f.h().frames(1);
    EXPECT_EQ(f.vehicles().cleanups(), kTableOrder);
}

}  // namespace
