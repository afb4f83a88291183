// The two-lane scenes of puzzles 8 and 9 on the board with the game's own
// feature table: what set-up starts and leaves alone, the lanes' passes and
// draws frame by frame, the shared passing siren, and the farm's tractor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/display/group.h"
#include "game/board/reward_feature.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::withGameFeatures;
using engine::audio::AudioEvent;
using pellimore::Vehicle;
using pellimore::board::SoundOwner;

struct Place {
    Vehicle v;
    double x, y;
    bool mirrored;
};

// Where puzzle 8's five vehicles stand when the reward scene begins.
const Place kPuzzle8Start[] = {
    {Vehicle::firetruck, 700, 210, false}, {Vehicle::police, -100, 257, false},
    {Vehicle::tealcar, 396, 225, true},    {Vehicle::redvw, 175, 253, false},
    {Vehicle::yellowvw, 700, 210, false},
};

double rigX(BoardFixture& f, Vehicle v) {
    return f.scene().vehicle(v).rig->x;
}

// Reward frames run so far in puzzle 8, read from lane 1's first crossing (3 points a frame).
int rewardFramesOf8(BoardFixture& f) {
    const double moved = rigX(f, Vehicle::redvw) - 175;
    EXPECT_EQ(std::fmod(moved, 3.0), 0.0);
    return static_cast<int>(moved / 3);
}

// Plays and stops of the passing siren (plays of "siren.wav", stops of any channel).
std::vector<AudioEvent> sirenEvents(BoardFixture& f) {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : f.audio().log())
        if ((e.kind == AudioEvent::Kind::Play && e.file == "siren.wav") ||
            e.kind == AudioEvent::Kind::Stop)
            out.push_back(e);
    return out;
}

TEST(LakeScene, SetUpStartsTwoSirenLightsAndLeavesEveryPlaceAndRateAsTheRecordGivesThem) {
    BoardFixture f(withGameFeatures(8));
    auto& scene = f.scene();
    for (const Place& p : kPuzzle8Start) {
        SCOPED_TRACE(std::string(pellimore::vehicleName(p.v)));
        const auto& rig = scene.vehicle(p.v).rig;
        ASSERT_TRUE(rig);
        EXPECT_FALSE(rig->isVisible);
        EXPECT_FLOAT_EQ(rig->x, p.x);
        EXPECT_FLOAT_EQ(rig->y, p.y);
        EXPECT_FLOAT_EQ(rig->xScale, p.mirrored ? -1 : 1);
    }
    for (Vehicle v : {Vehicle::purplecar, Vehicle::tractor, Vehicle::yellowplane, Vehicle::redplane,
                      Vehicle::penguin})
        EXPECT_FALSE(scene.vehicle(v).rig) << pellimore::vehicleName(v);
    // Lane 1's siren vehicle, then lane 2's; the lights run from set-up.
    EXPECT_EQ(f.vehicles().sirens(), (std::vector<Vehicle>{Vehicle::police, Vehicle::firetruck}));
    EXPECT_EQ(scene.channel(SoundOwner::siren).held(), 14);
    EXPECT_EQ(scene.channel(SoundOwner::passingsiren).held(), 15);
    EXPECT_EQ(scene.channel(SoundOwner::horn).held(), 19);

    // Before completion nothing moves however long the child plays.
    f.h().frames(100);
    for (const Place& p : kPuzzle8Start) EXPECT_FLOAT_EQ(rigX(f, p.v), p.x);
}

TEST(LakeScene, FirstPassesEndOnTheirFramesAndTheFirstDrawStopsChannelFifteen) {
    BoardFixture f(withGameFeatures(8));
    f.audio().clearLog();
    f.solve();
    ASSERT_TRUE(f.scene().rewardactive());
    const int done = rewardFramesOf8(f);
    ASSERT_GE(done, 1);
    ASSERT_LT(done, 200);
    // The teal car left 396 in the same first reward frame as the red VW left 175.
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::tealcar), 396 - 3 * done);
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::police), -100);
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::firetruck), 700);
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::yellowvw), 700);

    f.h().frames(232 - done);
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::tealcar), -300);  // exactly on the end point: still going
    EXPECT_TRUE(sirenEvents(f).empty());
    f.h().frames(1);  // 233rd
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::tealcar), 700);
    EXPECT_TRUE(sirenEvents(f).empty());
    f.h().frames(1);  // 234th: lane 2's first draw
    auto events = sirenEvents(f);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(events[0].channel, 15);
    // Whichever vehicle was drawn moved 3 points from 700 in this same frame.
    const Vehicle lane2[] = {Vehicle::firetruck, Vehicle::yellowvw, Vehicle::tealcar};
    const auto moved = std::count_if(std::begin(lane2), std::end(lane2),
                                     [&](Vehicle v) { return rigX(f, v) == 697; });
    EXPECT_EQ(moved, 1);
    const bool fireTruck = rigX(f, Vehicle::firetruck) == 697;
    // Only the fire truck sounds the siren, on the passing siren's own channel.
    const auto plays = [](const std::vector<AudioEvent>& log, size_t from) {
        std::vector<int> channels;
        for (size_t i = from; i < log.size(); ++i)
            if (log[i].kind == AudioEvent::Kind::Play) channels.push_back(log[i].channel);
        return channels;
    };
    EXPECT_EQ(plays(events, 0), fireTruck ? std::vector<int>{15} : std::vector<int>{});

    f.h().frames(275 - 234);
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::redvw), 1000);
    f.h().frames(1);  // 276th
    EXPECT_FLOAT_EQ(rigX(f, Vehicle::redvw), -200);
    const size_t before = sirenEvents(f).size();
    f.h().frames(1);  // 277th: lane 1's first draw, between the police car and the red VW
    events = sirenEvents(f);
    ASSERT_GT(events.size(), before);
    EXPECT_EQ(events[before].kind, AudioEvent::Kind::Stop);
    const bool police = rigX(f, Vehicle::police) == -97;
    EXPECT_NE(police, rigX(f, Vehicle::redvw) == -197);
    EXPECT_EQ(plays(events, before), police ? std::vector<int>{15} : std::vector<int>{});
}

TEST(LakeScene, LongRunKeepsEachVehicleInItsLaneAndSoundsOnlyAsASirenVehicleStarts) {
    BoardFixture f(withGameFeatures(8));
    f.solve();
    // Per frame: lane 1 vehicles only ever go right (or jump back to -200),
    // lane 2 vehicles left (or back to 700); each siren play falls in a frame in
    // which the police car or the fire truck starts a pass.
    std::map<Vehicle, double> last;
    for (const Place& p : kPuzzle8Start) last[p.v] = rigX(f, p.v);
    int sirens = 0, policePasses = 0, truckPasses = 0, tealPasses = 0;
    f.audio().clearLog();
    for (int frame = 0; frame < 6000; ++frame) {
        f.h().frames(1);
        int played = 0;
        for (const AudioEvent& e : f.audio().log())
            if (e.kind == AudioEvent::Kind::Play && e.file == "siren.wav") ++played;
        f.audio().clearLog();
        bool sirenVehicleStarted = false;
        for (const Place& p : kPuzzle8Start) {
            const double x = rigX(f, p.v), was = last[p.v];
            const bool lane1 = p.v == Vehicle::police || p.v == Vehicle::redvw;
            if (lane1) {
                EXPECT_TRUE(x == was || x == was + 3 || x == -200) << frame;
            } else {
                EXPECT_TRUE(x == was || x == was - 3 || x == 700) << frame;
            }
            const bool starts = (p.v == Vehicle::police && x == -197 && was == -200) ||
                                (p.v == Vehicle::police && x == -97 && was == -100) ||
                                (p.v == Vehicle::firetruck && x == 697 && was == 700);
            if (starts) {
                sirenVehicleStarted = true;
                (p.v == Vehicle::police ? policePasses : truckPasses)++;
            }
            if (p.v == Vehicle::tealcar && x == 697 && was == 700) ++tealPasses;
            last[p.v] = x;
        }
        EXPECT_LE(played, 1) << frame;
        if (played) {
            EXPECT_TRUE(sirenVehicleStarted) << frame;
        }
        sirens += played;
    }
    // Over 6000 frames (15 passes a lane or so) every kind of pass came up.
    EXPECT_GT(policePasses, 0);
    EXPECT_GT(truckPasses, 0);
    EXPECT_GT(tealPasses, 0);
    EXPECT_GT(sirens, 0);
}

TEST(LakeScene, WheelsTurnByTheirOwnRatesWhetherCrossingOrWaiting) {
    BoardFixture f(withGameFeatures(8));
    f.solve();
    f.h().frames(3);
    const std::pair<Vehicle, double> rates[] = {{Vehicle::firetruck, -4},
                                                {Vehicle::police, 3},
                                                {Vehicle::tealcar, 5},
                                                {Vehicle::redvw, 3},
                                                {Vehicle::yellowvw, -4}};
    for (const auto& [v, rate] : rates) {
        EXPECT_DOUBLE_EQ(f.vehicles().calls(v).lastRotate, rate) << pellimore::vehicleName(v);
        EXPECT_GT(f.vehicles().calls(v).blink, 0);
    }
    // The lights were started once, at set-up; nothing in the reward step adds to them.
    EXPECT_EQ(f.vehicles().sirens().size(), 2u);
}

TEST(LakeScene, LaneOneDrawsAboveLaneTwoAndTheUpperRightSlotStaysHidden) {
    BoardFixture f(withGameFeatures(8));
    f.solve();
    f.h().frames(20);
    const char* order[] = {"cover", "yellowvw", "firetruck", "tealcar", "redvw", "police"};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(f.drawIndex(*f.h().find(order[i - 1])), f.drawIndex(*f.h().find(order[i])))
            << order[i - 1] << " below " << order[i];
    EXPECT_NEAR(f.h().find("sirenbutton")->alpha, 0, 1e-4);
    EXPECT_NEAR(f.h().find("hornbutton")->alpha, 1, 1e-4);
}

TEST(FarmScene, NoLaneRunsAndTheSmokeStandsAtItsStoredOffset) {
    BoardFixture f(withGameFeatures(9));
    auto& scene = f.scene();
    for (Vehicle v : {Vehicle::firetruck, Vehicle::police, Vehicle::tealcar, Vehicle::redvw})
        EXPECT_FALSE(scene.vehicle(v).rig) << pellimore::vehicleName(v);
    EXPECT_TRUE(f.vehicles().sirens().empty());
    EXPECT_EQ(scene.channel(SoundOwner::siren).held(), 14);
    const auto& smoke = scene.vehicle(Vehicle::tractor).smoke;
    ASSERT_TRUE(smoke);
    EXPECT_FLOAT_EQ(smoke->x, 222.5);
    EXPECT_FLOAT_EQ(smoke->y, 164);
    f.solve();
    f.h().frames(400);
    EXPECT_TRUE(f.vehicles().sirens().empty());
    const auto played = f.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "siren.wav"), 0);
}

TEST(TwoLaneRecords, TwoVehicleSirenIsOnFromEightToEleven) {
    for (int n = 8; n <= 11; ++n) EXPECT_TRUE(pellimore::sceneconfig(n)->twovehiclesiren) << n;
}

}  // namespace
