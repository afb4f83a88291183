// The upper-left reward button as a second siren in puzzles 10 and 11, and as
// the plain horn elsewhere: which lights each press starts, in which order, and
// the channel sequence of its own load of "siren.wav".
#include <gtest/gtest.h>

#include "engine/display/group.h"
#include "game/board/reward_feature.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::withGameFeatures;
using engine::audio::AudioEvent;
using pellimore::Vehicle;
using pellimore::board::SoundOwner;

// What one press did to the sound: its stops and plays, in order.
struct SoundStep {
    AudioEvent::Kind kind;
    std::string file;
    int channel;
    friend bool operator==(const SoundStep&, const SoundStep&) = default;
};
std::vector<SoundStep> soundSteps(BoardFixture& f) {
    std::vector<SoundStep> out;
    for (const AudioEvent& e : f.audio().log())
        if (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::Stop)
            out.push_back({e.kind, e.kind == AudioEvent::Kind::Stop ? "" : e.file, e.channel});
    return out;
}

void pressHorn(BoardFixture& f) {
    f.audio().clearLog();
    f.h().touchDown(3, 133, 30);
    f.h().frames(1);
    f.h().touchUp(3, 133, 30);
    f.h().frames(1);
}

TEST(HornSirens, EachPressLightsTheNamedVehiclesThenReplaysItsOwnSirenOnChannelNineteen) {
    using Kind = AudioEvent::Kind;
    struct Case {
        int puzzle;
        std::vector<Vehicle> atSetUp;   // lit by the traffic lane
        std::vector<Vehicle> perPress;  // lit by each press, in order
    };
    const Case cases[] = {
        {10, {Vehicle::firetruck}, {Vehicle::police}},
        {11, {Vehicle::police}, {Vehicle::police, Vehicle::firetruck}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.puzzle);
        BoardFixture f(withGameFeatures(c.puzzle));
        auto& scene = f.scene();
        // Its own load, apart from the siren sound of the traffic.
        EXPECT_NE(scene.sounds().horn, scene.sounds().siren);
        EXPECT_EQ(f.vehicles().sirens(), c.atSetUp);
        EXPECT_EQ(scene.channel(SoundOwner::horn).held(), 19);
        f.solve();
        f.h().frames(20);  // the slot has faded in
        ASSERT_NEAR(f.h().find("hornbutton")->alpha, 1, 1e-4);

        std::vector<Vehicle> lit = c.atSetUp;
        pressHorn(f);
        lit.insert(lit.end(), c.perPress.begin(), c.perPress.end());
        EXPECT_EQ(f.vehicles().sirens(), lit);
        // Channel 19 is stopped though nothing of the slot has played there yet.
        const std::vector<SoundStep> first = {{Kind::Stop, "", 19}, {Kind::Play, "siren.wav", 19}};
        EXPECT_EQ(soundSteps(f), first);
        EXPECT_EQ(scene.channel(SoundOwner::horn).held(), 19);

        // A press while it still sounds cuts it and plays it from the start; the
        // passing siren's channel is not touched.
        pressHorn(f);
        lit.insert(lit.end(), c.perPress.begin(), c.perPress.end());
        EXPECT_EQ(f.vehicles().sirens(), lit);
        const auto second = soundSteps(f);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(second[0].kind, Kind::Stop);
        EXPECT_EQ(second[0].channel, 19);
        EXPECT_EQ(second[1], (SoundStep{Kind::Play, "siren.wav", 19}));
        for (const SoundStep& s : second) EXPECT_NE(s.channel, 15);
    }
}

TEST(HornSirens, APlainHornLightsNothing) {
    // Puzzles 8 and 9 sound the VW horn; the fire truck of puzzle 1 stays dark.
    for (int puzzle : {1, 8}) {
        SCOPED_TRACE(testing::Message() << "puzzle " << puzzle);
        BoardFixture f(withGameFeatures(puzzle));
        f.solve();
        f.h().frames(20);
        const size_t before = f.vehicles().sirens().size();
        pressHorn(f);
        EXPECT_EQ(f.vehicles().sirens().size(), before);
        const auto steps = soundSteps(f);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[1].file, std::string(pellimore::sceneconfig(puzzle)->hornsound));
        EXPECT_EQ(steps[1].channel, 19);
    }
}

TEST(HornSirens, BeforeCompletionTheSlotTakesNoTouch) {
    BoardFixture f(withGameFeatures(10));
    pressHorn(f);
    EXPECT_EQ(f.vehicles().sirens(), std::vector<Vehicle>{Vehicle::firetruck});
    EXPECT_TRUE(soundSteps(f).empty());
}

}  // namespace
