// The twelve puzzle records against the rules that tie their fields together.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/puzzles/puzzles.h"
#include "game/vehicles/carsprites/rigs.h"

namespace pellimore {
namespace {

// Reads the record's own switch for one reveal entry. A reveal value with no case here counts as
// off, so a record listing it fails the reveal-list test until a case is added.
bool switchedOn(const SceneConfig& c, Reveal r) {
    // Vehicles have to be answered before the switch: it has no vehicle cases, so its default
    // would report each of them as off.
    if (isVehicle(r)) return c.entry(revealedVehicle(r)).on;
    switch (r) {
        case Reveal::snow:
            return c.snow;
        // The cover has no switch in the record; it belongs to every reveal list.
        case Reveal::cover:
            return true;
        case Reveal::windmill:
            return c.windmill;
        case Reveal::treestrips:
            return c.treestrips();
        case Reveal::texturestrips:
            return c.texturestrips();
        case Reveal::lanelines:
            return c.yellowlines;
        case Reveal::roadsidetrees:
            return c.roadsidetrees;
        default:
            return false;
    }
}

// The parameter is a puzzle number, so each TEST_P below runs once for every record.
class Record : public testing::TestWithParam<int> {};

// Checks both directions: each listed entry is switched on and listed once, and each switched-on
// thing is listed.
TEST_P(Record, RevealListNamesExactlyWhatIsSwitchedOn) {
    // The pointer is dereferenced unchecked, which holds because the suite's range stays within
    // the numbers that have a record; 0 and 13 give null.
    const SceneConfig& c = *sceneconfig(GetParam());
    ASSERT_EQ(c.puzzlenumber, GetParam());
    ASSERT_FALSE(c.revealorder.empty());
    // Snow first when there is snow, then the cover.
    std::size_t cover = c.snow ? 1 : 0;
    if (c.snow) {
        EXPECT_EQ(c.revealorder[0], Reveal::snow);
    }
    // Fatal on purpose: a snow record with a single entry would otherwise be indexed at 1, past
    // the end of its list.
    ASSERT_GT(c.revealorder.size(), cover);
    EXPECT_EQ(c.revealorder[cover], Reveal::cover);

    std::set<Reveal> seen;
    for (Reveal r : c.revealorder) {
        // The insert reports false for a repeated entry, and it also fills the set that the checks
        // below search.
        EXPECT_TRUE(seen.insert(r).second) << "entry twice: " << int(r);
        EXPECT_TRUE(switchedOn(c, r)) << "entry of something switched off: " << int(r);
    }
    // Every switched-on vehicle and scenery group is revealed, or it would stay hidden.
    for (Vehicle v : vehicleOrder)
        if (c.entry(v).on) {
            EXPECT_TRUE(seen.count(reveal(v))) << vehicleName(v);
        }
    // The cover is left out because its place in the list was checked above. A new scenery reveal
    // must be added here, or a record that forgets to list it goes unnoticed.
    for (Reveal r : {Reveal::snow, Reveal::windmill, Reveal::treestrips, Reveal::texturestrips,
                     Reveal::lanelines, Reveal::roadsidetrees})
        if (switchedOn(c, r)) {
            EXPECT_TRUE(seen.count(r)) << int(r);
        }
}

TEST_P(Record, VehicleEntriesAreWellFormed) {
    const SceneConfig& c = *sceneconfig(GetParam());
    for (Vehicle v : vehicleOrder) {
        const VehicleEntry& e = c.entry(v);
        SCOPED_TRACE(vehicleName(v));
        // A vehicle that is off may hold any values, so the rules below bind only those that are
        // on.
        if (!e.on) continue;
        EXPECT_GT(e.scale, 0);
        EXPECT_TRUE(e.wheellink >= -1 && e.wheellink <= 1);
        // The two planes and the penguin have no wheels, so nothing in their entries may turn a
        // wheel or set them driving.
        if (!hasWheels(v)) {
            EXPECT_EQ(e.rotaterate, 0);
            EXPECT_EQ(e.wheellink, 0);
            EXPECT_FALSE(e.inmotion);
        }
        // The tractor's smoke rises from its exhaust at every scale: an offset the
        // record carries is the default one at the tractor's scale.
        if (v == Vehicle::tractor) {
            // An offset of 0, 0 means the record carries none and passes. At scale 0.5 a carried
            // offset would have to be 16.5, -32.
            if (e.smokeoffset.x != 0 || e.smokeoffset.y != 0) {
                EXPECT_DOUBLE_EQ(e.smokeoffset.x, 33 * e.scale);
                EXPECT_DOUBLE_EQ(e.smokeoffset.y, -64 * e.scale);
            }
            if (c.drivemode) {
                // The driven tractor runs rightward, so its wrap has to take it back to a smaller
                // x.
                EXPECT_GT(e.wrapat, e.wrapto);
            }
        }
    }
    // Only the fire truck and the police car drive by themselves.
    for (Vehicle v : vehicleOrder)
        if (v != Vehicle::firetruck && v != Vehicle::police) {
            // Entries that are off are checked here too, unlike in the loop above.
            EXPECT_FALSE(c.entry(v).inmotion);
        }
}

TEST_P(Record, SlotsAndSoundsFitTheFeatures) {
    const SceneConfig& c = *sceneconfig(GetParam());
    const std::set<std::string_view> slotImages{"sirenbutton.png", "wheelbutton.png",
                                                "hornbutton.png"};
    EXPECT_TRUE(slotImages.count(c.sirenimage));
    EXPECT_TRUE(slotImages.count(c.hornimage));
    // The decay is negative and is added to the gain while the button is held: a gain of 0.05 with
    // a decay of -0.02 climbs 0.03 a frame.
    if (c.drivemode) {
        EXPECT_EQ(c.sirenimage, "wheelbutton.png");
        EXPECT_GT(c.maxspeed, 0);
        EXPECT_GT(c.speedgain, 0);
        EXPECT_LT(c.speeddecay, 0);
    }
    // Compares two booleans, so puzzle 1 must have no engine sound and every other puzzle must
    // have one.
    EXPECT_EQ(c.enginesound.empty(), c.puzzlenumber == 1);
    // A horn slot that lights sirens sounds a siren and shows the siren image.
    if (!c.hornsirens.empty()) {
        EXPECT_EQ(c.hornsound, "siren.wav");
        EXPECT_EQ(c.hornimage, "sirenbutton.png");
    }
    for (Vehicle v : c.hornsirens) EXPECT_TRUE(v == Vehicle::police || v == Vehicle::firetruck);
    // The penguin has a role exactly when it is on.
    EXPECT_EQ(c.penguin.on, c.penguinrole != PenguinRole::none);
    if (c.yellowlines) {
        EXPECT_GT(c.laneliney, 0);
    }
    if (c.texturestrips()) {
        EXPECT_GT(c.texturey, 0);
    }
}

TEST_P(Record, TrafficVehiclesExistAndNoneIsDrivenByBothLanes) {
    const SceneConfig& c = *sceneconfig(GetParam());
    // Without traffic neither lane may be on, and the vehicle rules below do not apply.
    if (!c.traffic) {
        EXPECT_FALSE(c.laneon(1) || c.laneon(2));
        return;
    }
    auto on = [&](Vehicle v) { return c.entry(v).on; };
    // Carrying the lanes field selects the two-lane rules, whatever its values. A record with both
    // lanes off skips this block and then needs no lane vehicles.
    if (!c.trafficlanes) {
        // One lane: from the left police, red VW, teal car; from the right fire truck,
        // yellow VW, purple car.
        const Vehicle left[] = {Vehicle::police, Vehicle::redvw, Vehicle::tealcar};
        const Vehicle right[] = {Vehicle::firetruck, Vehicle::yellowvw, Vehicle::purplecar};
        for (Vehicle v : c.scrollleft ? right : left) EXPECT_TRUE(on(v)) << vehicleName(v);
        return;
    }
    if (c.laneon(1)) {
        for (Vehicle v : {Vehicle::police, Vehicle::redvw, Vehicle::tealcar})
            EXPECT_TRUE(on(v)) << vehicleName(v);
    }
    if (c.laneon(2)) {
        // The teal car's own switch is not checked here; recordFaults reports it.
        for (Vehicle v : {Vehicle::firetruck, Vehicle::yellowvw})
            EXPECT_TRUE(on(v)) << vehicleName(v);
        // Lane 2's teal car drives leftward: it is drawn mirrored.
        EXPECT_TRUE(c.tealcar.mirrored);
    }
    // Counts how many of a lane's vehicles it draws from. For lane 1, a 3 takes in the teal car
    // while a 2 stops before it.
    for (int choices : c.lanechoices) EXPECT_TRUE(choices >= 1 && choices <= 3);
    // Only both lanes at once hide the upper-right slot.
    if (c.sirenhidden) {
        // The converse, that both lanes on require the hidden slot, is checked in recordFaults.
        EXPECT_TRUE(c.laneon(1) && c.laneon(2));
    }
}

// What a record must hold for its features to work together; one message per fault.
std::vector<std::string> recordFaults(const SceneConfig& c) {
    // No rule returns early, so a record that breaks several gets a message for each, in the order
    // of the checks.
    std::vector<std::string> faults;
    if (c.penguinrole == PenguinRole::penguinpassenger && !c.yellowplane.on)
        faults.push_back("a penguin passenger without the yellow plane");
    if (c.tractor.on && !c.hornhidden) faults.push_back("a shown tractor without hornhidden");
    if (c.tractor.on && !c.drivemode) faults.push_back("a shown tractor without drivemode");
    for (Vehicle v : {Vehicle::yellowplane, Vehicle::redplane}) {
        const VehicleEntry& e = c.entry(v);
        if (!e.on) continue;
        const std::string plane(vehicleName(v));
        // All three drift values: a step, and a wrap that takes the plane back
        // behind the side it drifts from.
        if (e.driftstep == 0) faults.push_back(plane + " has no driftstep");
        // A leftward plane's x falls towards wrapat, so wrapto must be strictly greater; equal
        // values are a fault. A step of 0 matches neither sign test and gives only the message
        // above.
        if (e.driftstep < 0 && !(e.wrapto > e.wrapat))
            faults.push_back(plane + " drifts left but wraps to " + std::to_string(e.wrapto));
        if (e.driftstep > 0 && !(e.wrapto < e.wrapat))
            faults.push_back(plane + " drifts right but wraps to " + std::to_string(e.wrapto));
    }
    if (c.laneon(1) && c.laneon(2)) {
        if (!c.sirenhidden) faults.push_back("both lanes on without sirenhidden");
        // Lane 2 draws the teal car; lane 1 drawing it too would hold it still.
        if (c.lanechoices[0] > 2) faults.push_back("both lanes on and lane 1 draws the teal car");
    }
    // Stands outside the both-lanes block because it also binds a record that uses lane 2 alone,
    // such as puzzle 10.
    if (c.laneon(2) && !c.tealcar.on)
        faults.push_back("lane 2 on without the teal car's own entry");
    return faults;
}

TEST_P(Record, HoldsWhatItsFeaturesNeed) {
    // Comparing with an empty list makes a failure print the fault messages themselves.
    EXPECT_EQ(recordFaults(*sceneconfig(GetParam())), std::vector<std::string>{});
}

TEST(RecordFaults, EachBrokenRuleIsNamed) {
    struct Case {
        int puzzle;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*breakIt)(SceneConfig&);
        std::string fault;
    };
    const Case cases[] = {
        {12, [](SceneConfig& c) { c.yellowplane.on = false; },
         "a penguin passenger without the yellow plane"},
        {3, [](SceneConfig& c) { c.hornhidden = false; }, "a shown tractor without hornhidden"},
        {9, [](SceneConfig& c) { c.drivemode = false; }, "a shown tractor without drivemode"},
        {5, [](SceneConfig& c) { c.redplane.driftstep = 0; }, "redplane has no driftstep"},
        {2, [](SceneConfig& c) { c.redplane.wrapto = 0; },
         "redplane drifts left but wraps to 0.000000"},
        {12, [](SceneConfig& c) { c.yellowplane.wrapto = 800; },
         "yellowplane drifts right but wraps to 800.000000"},
        {8, [](SceneConfig& c) { c.sirenhidden = false; }, "both lanes on without sirenhidden"},
        {8, [](SceneConfig& c) { c.lanechoices[0] = 3; },
         "both lanes on and lane 1 draws the teal car"},
        {10, [](SceneConfig& c) { c.tealcar.on = false; },
         "lane 2 on without the teal car's own entry"},
    };
    for (const Case& k : cases) {
        // Works on a copy, so the shared record stays intact for the other cases and tests.
        SceneConfig broken = *sceneconfig(k.puzzle);
        k.breakIt(broken);
        // The whole list must match, so each change has to break its own rule and no other. This
        // relies on the untouched record having no faults.
        EXPECT_EQ(recordFaults(broken), std::vector<std::string>{k.fault}) << "puzzle " << k.puzzle;
    }
}

// Range leaves out its end, hence the + 1: twelve records need Range(1, 13).
INSTANTIATE_TEST_SUITE_P(AllPuzzles, Record, testing::Range(1, puzzleCount + 1));

TEST(Records, EveryVehicleHasItsNamesUnitIndexAndRigLayout) {
    // The record's entry name, the operations' stem and the vehicle unit's index.
    struct Case {
        Vehicle v;
        std::string_view name, rig;
        int index;
        bool wheels;
    };
    // Rows must follow vehicleOrder position by position. The index is a separate numbering: the
    // teal car's 6 comes before the red VW's 4.
    const Case cases[] = {
        {Vehicle::firetruck, "firetruck", "firetruck", 1, true},
        {Vehicle::police, "police", "policecar", 2, true},
        {Vehicle::purplecar, "purplecar", "purplecar", 3, true},
        {Vehicle::tealcar, "tealcar", "tealcar", 6, true},
        {Vehicle::tractor, "tractor", "tractor", 7, true},
        {Vehicle::redvw, "redvw", "redvw", 4, true},
        {Vehicle::yellowvw, "yellowvw", "yellowvw", 5, true},
        {Vehicle::yellowplane, "yellowplane", "yellowplane", 8, false},
        {Vehicle::redplane, "redplane", "redplane", 9, false},
        {Vehicle::penguin, "penguin", "penguin", 10, false},
    };
    // Fatal, because the loop indexes the table by vehicleOrder's length.
    ASSERT_EQ(std::size(cases), vehicleOrder.size());
    for (std::size_t k = 0; k < vehicleOrder.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vehicleOrder[k], c.v);
        EXPECT_EQ(vehicleName(c.v), c.name);
        EXPECT_EQ(rigName(c.v), c.rig);
        EXPECT_EQ(vehicleIndex(c.v), c.index);
        EXPECT_EQ(vehicleAtIndex(c.index), c.v);
        const carsprites::RigLayout& rig = carsprites::rigLayout(c.v);
        EXPECT_EQ(rig.vehicle, c.v);
        // Wheels are looked for among the rig's parts, which ties hasWheels to the actual layout.
        bool rigHasWheels = false;
        for (const carsprites::RigPart& part : rig.parts)
            rigHasWheels = rigHasWheels || part.kind == carsprites::PartKind::wheel;
        EXPECT_EQ(rigHasWheels, c.wheels);
        EXPECT_EQ(hasWheels(c.v), c.wheels);
    }
    // Valid indexes run from 1 to 10, so both neighbours must give no vehicle.
    EXPECT_EQ(vehicleAtIndex(0), std::nullopt);
    EXPECT_EQ(vehicleAtIndex(11), std::nullopt);
}

TEST(Records, LookupBySceneName) {
    struct Case {
        std::string_view name;
        int number;
    };
    // 0 stands for no puzzle. The number must match exactly: a leading zero, trailing letter,
    // sign, capital P or number outside 1 to 12 is refused.
    for (const Case& c :
         {Case{"puzzle1", 1}, Case{"puzzle7", 7}, Case{"puzzle12", 12}, Case{"puzzle0", 0},
          Case{"puzzle13", 0}, Case{"puzzle07", 0}, Case{"puzzle7x", 0}, Case{"puzzle", 0},
          Case{"puzzle-1", 0}, Case{"title", 0}, Case{"Puzzle3", 0}}) {
        EXPECT_EQ(puzzleNumberOfScene(c.name), c.number) << c.name;
    }
    EXPECT_EQ(sceneconfig(0), nullptr);
    EXPECT_EQ(sceneconfig(13), nullptr);
    EXPECT_EQ(pictureName(7), "puzzle7.jpg");
    // The resolution suffix goes before the extension.
    EXPECT_EQ(pictureName(7, "@4x"), "puzzle7@4x.jpg");
    EXPECT_EQ(thumbnailName(12), "puz12.jpg");
}

}  // namespace
}  // namespace pellimore
