// Two lanes of traffic without a display: set-up switches, draws, the shared
// passing siren, moves, strict end points and pass lengths.
#include "game/rewards/two_lane_rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using pellimore::SceneConfig;
using pellimore::Vehicle;
using pellimore::VehicleList;
using pellimore::rewards::LaneState;
using pellimore::rewards::LaneSwitches;
using pellimore::rewards::stepTwoLanes;

// Rigs as x values, draws from a script, the siren calls in order.
class FakeWorld : public pellimore::rewards::LaneWorld {
  public:
    std::map<Vehicle, double> xs;
    std::deque<int> draws;  // the values the next draws return
    struct Draw {
        int frame, lo, hi;
    };
    std::vector<Draw> drawCalls;
    std::vector<std::string> siren;  // "stop" and "play", tagged with the frame
    int frame = 0;

    int random(int lo, int hi) override {
        drawCalls.push_back({frame, lo, hi});
        if (draws.empty()) {
            ADD_FAILURE() << "unscripted draw in frame " << frame;
            return lo;
        }
        const int d = draws.front();
        draws.pop_front();
        return d;
    }
    bool exists(Vehicle v) override { return xs.count(v) != 0; }
    double x(Vehicle v) override { return xs.at(v); }
    void setX(Vehicle v, double x) override { xs.at(v) = x; }
    void stopTrafficSiren() override { siren.push_back("stop@" + std::to_string(frame)); }
    void playTrafficSiren() override { siren.push_back("play@" + std::to_string(frame)); }
};

LaneSwitches lanes(bool lane1, bool lane2, int choices1, int choices2) {
    LaneSwitches s;
    s.on = {lane1, lane2};
    s.lanechoices = {choices1, choices2};
    return s;
}

// Puzzle 8 as its lanes start: both lanes on, lane 1 draws among 2, lane 2 among 3;
// the waiting and starting places of the five vehicles.
FakeWorld puzzle8World() {
    FakeWorld w;
    w.xs = {{Vehicle::police, -100},
            {Vehicle::redvw, 175},
            {Vehicle::tealcar, 396},
            {Vehicle::firetruck, 700},
            {Vehicle::yellowvw, 700}};
    return w;
}

TEST(TwoLanes, PuzzleEightFirstPassesEndAndTheLanesDrawInTheNextFrame) {
    const LaneSwitches s = lanes(true, true, 2, 3);
    FakeWorld w = puzzle8World();
    LaneState state;
    w.draws = {2, 2};  // lane 2 draws on frame 234, lane 1 on frame 277
    for (w.frame = 1; w.frame <= 277; ++w.frame) {
        stepTwoLanes(s, state, w, 0);
        if (w.frame == 1) {
            EXPECT_DOUBLE_EQ(w.xs[Vehicle::redvw], 178);
            EXPECT_DOUBLE_EQ(w.xs[Vehicle::tealcar], 393);
        }
        // Exactly on an end point a vehicle goes on moving.
        if (w.frame == 232) {
            EXPECT_DOUBLE_EQ(w.xs[Vehicle::tealcar], -300);
        }
        if (w.frame == 233) {
            EXPECT_DOUBLE_EQ(w.xs[Vehicle::tealcar], 700);
            EXPECT_FALSE(state.lanebusy[1]);
        }
        if (w.frame == 275) {
            EXPECT_DOUBLE_EQ(w.xs[Vehicle::redvw], 1000);
        }
        if (w.frame == 276) {
            EXPECT_DOUBLE_EQ(w.xs[Vehicle::redvw], -200);
            EXPECT_FALSE(state.lanebusy[0]);
        }
    }
    ASSERT_EQ(w.drawCalls.size(), 2u);
    EXPECT_EQ(w.drawCalls[0].frame, 234);
    EXPECT_EQ(w.drawCalls[0].hi, 3);
    EXPECT_EQ(w.drawCalls[1].frame, 277);
    EXPECT_EQ(w.drawCalls[1].hi, 2);
    for (const auto& d : w.drawCalls) EXPECT_EQ(d.lo, 1);
    // Draws of vehicle 2 only cut the passing siren; nothing sounded before them.
    EXPECT_EQ(w.siren, (std::vector<std::string>{"stop@234", "stop@277"}));
    // The waiting vehicles never moved; the drawn ones moved in the frame of their draw.
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::police], -100);
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::firetruck], 700);
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::yellowvw], 700 - 3 * (277 - 233));
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::redvw], -197);
}

TEST(TwoLanes, PassLengthsAtRest) {
    // Frames from the first move to the move that ends the pass, at 3 points a frame.
    struct Case {
        const char* what;
        int lane;  // 0 or 1
        int lanecar;
        Vehicle v;
        double start;
        int frames;
    };
    const Case cases[] = {
        {"lane 1 from the restart point", 0, 2, Vehicle::redvw, -200, 401},
        {"lane 1 police car's first pass", 0, 1, Vehicle::police, -100, 367},
        {"lane 1 red VW's first pass in puzzle 11", 0, 2, Vehicle::redvw, -100, 367},
        {"lane 1 teal car's first pass in puzzle 11", 0, 3, Vehicle::tealcar, -100, 367},
        {"lane 2 from the restart point", 1, 1, Vehicle::firetruck, 700, 334},
        {"lane 2 teal car's first pass in puzzle 10", 1, 3, Vehicle::tealcar, 596, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaneSwitches s = lanes(c.lane == 0, c.lane == 1, 3, 3);
        FakeWorld w;
        w.xs[c.v] = c.start;
        LaneState state;
        state.lanecar[c.lane] = c.lanecar;
        int frames = 0;
        while (state.lanebusy[c.lane] && frames < 2000) {
            ++frames;
            stepTwoLanes(s, state, w, 0);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_DOUBLE_EQ(w.xs[c.v], c.lane == 0 ? -200 : 700);
        EXPECT_TRUE(w.drawCalls.empty());
    }
}

TEST(TwoLanes, DrawsChooseAmongTheLanesFirstVehiclesAndMoveAtOnce) {
    // Per lane and draw: which vehicle moves, and where it goes from the restart point.
    struct Case {
        int lane, choices, draw;
        Vehicle moves;
        double to;
    };
    const Case cases[] = {
        {0, 2, 1, Vehicle::police, -197},  {0, 2, 2, Vehicle::redvw, -197},
        {0, 3, 3, Vehicle::tealcar, -197}, {1, 3, 1, Vehicle::firetruck, 697},
        {1, 3, 2, Vehicle::yellowvw, 697}, {1, 3, 3, Vehicle::tealcar, 697},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane + 1 << " draw " << c.draw);
        const LaneSwitches s = lanes(c.lane == 0, c.lane == 1, c.choices, c.choices);
        FakeWorld w;
        const double restart = c.lane == 0 ? -200 : 700;
        for (Vehicle v : pellimore::rewards::lanevehicles[c.lane]) w.xs[v] = restart;
        LaneState state;
        state.lanebusy[c.lane] = false;
        w.draws = {c.draw};
        stepTwoLanes(s, state, w, 0);
        ASSERT_EQ(w.drawCalls.size(), 1u);
        EXPECT_EQ(w.drawCalls[0].lo, 1);
        EXPECT_EQ(w.drawCalls[0].hi, c.choices);
        EXPECT_EQ(state.lanecar[c.lane], c.draw);
        EXPECT_TRUE(state.lanebusy[c.lane]);
        for (const auto& [v, x] : w.xs) EXPECT_DOUBLE_EQ(x, v == c.moves ? c.to : restart);
        // Only the lane's first vehicle sounds the siren; every draw stops it first.
        const std::vector<std::string> siren = c.draw == 1
                                                   ? std::vector<std::string>{"stop@0", "play@0"}
                                                   : std::vector<std::string>{"stop@0"};
        EXPECT_EQ(w.siren, siren);
    }
}

TEST(TwoLanes, BothLanesDrawingInOneFrameLeaveOnlyLaneTwosSiren) {
    struct Case {
        int draw1, draw2;
        std::vector<std::string> siren;
    };
    const Case cases[] = {
        {1, 2, {"stop@0", "play@0", "stop@0"}},  // lane 1's siren is cut at once
        {2, 1, {"stop@0", "stop@0", "play@0"}},
        {1, 1, {"stop@0", "play@0", "stop@0", "play@0"}},
        {2, 3, {"stop@0", "stop@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draws " << c.draw1 << ", " << c.draw2);
        FakeWorld w = puzzle8World();
        LaneState state;
        state.lanebusy = {false, false};
        w.draws = {c.draw1, c.draw2};
        stepTwoLanes(lanes(true, true, 2, 3), state, w, 0);
        EXPECT_EQ(w.siren, c.siren);
        ASSERT_EQ(w.drawCalls.size(), 2u);
        EXPECT_EQ(w.drawCalls[0].hi, 2);  // lane 1 draws first
        EXPECT_EQ(w.drawCalls[1].hi, 3);
    }
}

TEST(TwoLanes, ASirenVehicleStillCrossingIsSilencedByTheOtherLanesDraw) {
    // Lane 2's fire truck sounds as it starts; lane 1 then ends a pass and draws
    // its red VW: the fire truck's siren stops although it is still crossing.
    FakeWorld w = puzzle8World();
    w.xs[Vehicle::redvw] = 998;
    LaneState state;
    state.lanebusy[1] = false;
    w.draws = {1, 2};
    w.frame = 1;
    stepTwoLanes(lanes(true, true, 2, 3), state, w, 0);  // lane 1 wraps, lane 2 draws 1
    w.frame = 2;
    stepTwoLanes(lanes(true, true, 2, 3), state, w, 0);  // lane 1 draws 2
    EXPECT_EQ(w.siren, (std::vector<std::string>{"stop@1", "play@1", "stop@2"}));
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::firetruck], 694);
    EXPECT_TRUE(state.lanebusy[1]);
}

TEST(TwoLanes, EndPointsAreStrictAndTheSpeedIsThreePlusDrivespeed) {
    // One frame from the given x at the given speed: where the vehicle ends, and
    // whether its lane is then free.
    struct Case {
        int lane;
        double from, drivespeed, to;
        bool free;
    };
    const Case cases[] = {
        {0, 997, 0, 1000, false},  {0, 998, 0, -200, true},  {0, 1000, 0, -200, true},
        {0, 990, 8, -200, true},   {0, 989, 8, 1000, false}, {0, 100, 8, 111, false},
        {1, -297, 0, -300, false}, {1, -298, 0, 700, true},  {1, -300, 0, 700, true},
        {1, -289, 8, -300, false}, {1, -290, 8, 700, true},  {1, 100, 2.5, 94.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "lane " << c.lane + 1 << " from " << c.from << " at " << c.drivespeed);
        FakeWorld w;
        const Vehicle v = c.lane == 0 ? Vehicle::redvw : Vehicle::yellowvw;
        w.xs[v] = c.from;
        LaneState state;
        state.lanecar[c.lane] = 2;
        stepTwoLanes(lanes(c.lane == 0, c.lane == 1, 3, 3), state, w, c.drivespeed);
        EXPECT_DOUBLE_EQ(w.xs[v], c.to);
        EXPECT_EQ(state.lanebusy[c.lane], !c.free);
    }
}

TEST(TwoLanes, TheVehicleThatJustFinishedMayBeDrawnAgain) {
    FakeWorld w;
    w.xs = {{Vehicle::police, -100}, {Vehicle::redvw, 999}, {Vehicle::tealcar, -100}};
    LaneState state;
    w.draws = {2};
    const LaneSwitches s = lanes(true, false, 3, 3);
    stepTwoLanes(s, state, w, 0);
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::redvw], -200);
    stepTwoLanes(s, state, w, 0);
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::redvw], -197);
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::police], -100);
}

TEST(TwoLanes, ALaneThatIsOffNeitherDrawsNorMoves) {
    FakeWorld w = puzzle8World();
    LaneState state;
    state.lanebusy = {false, false};
    for (int i = 0; i < 50; ++i) stepTwoLanes(lanes(false, false, 2, 3), state, w, 5);
    EXPECT_TRUE(w.drawCalls.empty());
    EXPECT_TRUE(w.siren.empty());
    EXPECT_EQ(w.xs, puzzle8World().xs);
    EXPECT_EQ(state.lanecar, (std::array<int, 2>{2, 3}));
}

TEST(TwoLanes, ADrawnVehicleWithoutARigFreesTheLaneForTheNextFrame) {
    // Lane 2 on without the teal car's rig: the draw of vehicle 3 moves nothing and the
    // lane draws again in the next frame rather than waiting for ever.
    FakeWorld w;
    w.xs = {{Vehicle::firetruck, 700}, {Vehicle::yellowvw, 700}};
    LaneState state;
    const LaneSwitches s = lanes(false, true, 3, 3);
    stepTwoLanes(s, state, w, 0);  // lane 2 starts with vehicle 3
    EXPECT_FALSE(state.lanebusy[1]);
    w.draws = {2};
    stepTwoLanes(s, state, w, 0);
    EXPECT_DOUBLE_EQ(w.xs[Vehicle::yellowvw], 697);
}

SceneConfig twoLaneRecord(bool traffic, bool lane1, bool lane2, int c1, int c2) {
    SceneConfig r;
    r.traffic = traffic;
    r.trafficlanes = std::array{lane1, lane2};
    r.lanechoices = {c1, c2};
    return r;
}

std::vector<Vehicle> list(const VehicleList& l) {
    return {l.begin(), l.end()};
}

TEST(TwoLaneSetUp, SwitchesAndLightsFollowTheLanesThatAreOn) {
    using V = Vehicle;
    struct Case {
        const char* what;
        SceneConfig record;
        std::vector<Vehicle> switchedOn, lights;
    };
    const Case cases[] = {
        {"both lanes",
         twoLaneRecord(true, true, true, 2, 3),
         {V::police, V::redvw, V::tealcar, V::firetruck, V::yellowvw},
         {V::police, V::firetruck}},
        {"lane 1",
         twoLaneRecord(true, true, false, 3, 3),
         {V::police, V::redvw, V::tealcar},
         {V::police}},
        // Lane 2 leaves the teal car to its own entry.
        {"lane 2",
         twoLaneRecord(true, false, true, 2, 3),
         {V::firetruck, V::yellowvw},
         {V::firetruck}},
        {"no lane", twoLaneRecord(true, false, false, 2, 3), {}, {}},
        {"traffic off", twoLaneRecord(false, true, true, 2, 3), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LaneSwitches s = pellimore::rewards::laneSwitches(c.record);
        EXPECT_EQ(list(pellimore::rewards::laneSwitchedOn(s)), c.switchedOn);
        EXPECT_EQ(list(pellimore::rewards::laneSirenLights(s)), c.lights);
    }
}

TEST(TwoLaneSetUp, OnlyARecordOfTheTwoLaneFormHasLanes) {
    SceneConfig single = twoLaneRecord(true, true, true, 2, 3);
    single.trafficlanes.reset();
    EXPECT_FALSE(pellimore::rewards::laneSwitches(single).any());
    EXPECT_TRUE(pellimore::rewards::laneSwitches(twoLaneRecord(true, false, true, 2, 3)).any());
}

TEST(TwoLaneSetUp, DrawsAlwaysNameAVehicleOfTheLane) {
    // A count outside 1..3 would draw past the lane's list or from an empty range.
    const LaneSwitches s = pellimore::rewards::laneSwitches(twoLaneRecord(true, true, true, 0, 7));
    EXPECT_EQ(s.lanechoices, (std::array<int, 2>{1, 3}));
}

}  // namespace
