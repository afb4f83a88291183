// The snowy road, the sky and the snowy sky (puzzles 4, 5 and 12) as puzzle
// scenes built from the real feature table, with stand-in vehicles and effects:
// set-up, the reveal, the reward frame and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "game/board/reward_feature.h"
#include "game/puzzles/puzzles.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using engine::audio::AudioEvent;
using pellimore::Vehicle;
using pellimore::board::RewardFeature;
using pellimore::board::RewardScene;
using pellimore::board::RewardSlot;

// A stand-in drive: in its place of the reward frame it sets the speed that
// `speedAt(frame)` gives (frame 1 is the first reward frame).
class FixedDrive final : public RewardFeature {
  public:
    explicit FixedDrive(std::function<double(int)> speedAt) : speedAt_(std::move(speedAt)) {}
    std::string_view name() const override { return "fixed drive"; }
    std::span<const RewardSlot> slots() const override { return kSlots; }
    void step(RewardSlot, RewardScene& scene) override {
        scene.drive().setSpeed(speedAt_(++frame_));
    }

  private:
    static constexpr std::array<RewardSlot, 1> kSlots{RewardSlot::DriveSpeed};
    std::function<double(int)> speedAt_;
    int frame_ = 0;
};

BoardOptions optionsFor(int puzzle, std::function<double(int)> speedAt = {}) {
    BoardOptions o;
    o.puzzle = puzzle;
    o.features = pellimore::board::makeRewardFeatures(*pellimore::sceneconfig(puzzle));
    if (speedAt) o.features.push_back(std::make_unique<FixedDrive>(std::move(speedAt)));
    return o;
}

engine::Group& rig(BoardFixture& f, Vehicle v) {
    return *f.scene().vehicle(v).rig;
}

std::shared_ptr<engine::DisplayObject> line(BoardFixture& f, int slot) {
    return f.scene().scenery()[static_cast<std::size_t>(slot)];
}

// Solves the puzzle. The frame of the last snap is the first reward frame (the
// touch comes before the frame step). Returns the audio log's length just
// before that frame.
std::size_t complete(BoardFixture& f) {
    for (int guard = 0; guard < 100 && f.scene().placedcount() < f.scene().pieceCount() - 1;
         ++guard) {
        const int k = f.trayPieces().front();
        f.h().frames(20);
        f.dragPiece(k, f.target(k));
    }
    f.h().frames(20);
    const int last = f.trayPieces().front();
    const engine::Point at = f.piecePos(last), grab = f.grabPoint(last), to = f.target(last);
    f.h().touchDown(0, grab.x, grab.y);
    f.h().frames(1);
    f.h().touchMove(0, to.x + grab.x - at.x, to.y + grab.y - at.y);
    f.h().frames(1);
    EXPECT_FALSE(f.scene().rewardactive());
    f.h().touchUp(0, to.x + grab.x - at.x, to.y + grab.y - at.y);
    const std::size_t mark = f.audio().log().size();
    f.h().frames(1);
    EXPECT_TRUE(f.scene().rewardactive());
    return mark;
}

std::vector<AudioEvent> eventsSince(BoardFixture& f, std::size_t from) {
    const auto& log = f.audio().log();
    return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
}

TEST(SnowyRoad, SetUpParksTheLaneLightsItsSirenAndHidesTheLines) {
    BoardFixture f(optionsFor(4));
    f.h().frames(3);
    struct Parked {
        Vehicle v;
        double x, y;
    };
    // The lane from the left waits off the left edge, each at its own height.
    const Parked parked[] = {
        {Vehicle::police, -100, 245}, {Vehicle::redvw, -100, 230}, {Vehicle::tealcar, -100, 250}};
    for (const Parked& p : parked) {
        SCOPED_TRACE(std::string(pellimore::vehicleName(p.v)));
        EXPECT_EQ(rig(f, p.v).x, p.x);
        EXPECT_EQ(rig(f, p.v).y, p.y);
        EXPECT_EQ(f.scene().vehicle(p.v).entry.rotaterate, 3);
        EXPECT_FALSE(rig(f, p.v).isVisible);
    }
    // The police car's light runs from set-up, on its hidden rig.
    EXPECT_EQ(f.vehicles().calls(Vehicle::police).siren, 1);
    struct Line {
        int slot;
        float x, y;
    };
    const Line lines[] = {{7, 129, 269}, {8, 238, 269}, {9, 347, 269}, {10, 455, 268}};
    for (const Line& l : lines) {
        auto object = line(f, l.slot);
        ASSERT_TRUE(object) << l.slot;
        EXPECT_EQ(object->x, l.x);
        EXPECT_EQ(object->y, l.y);
        EXPECT_EQ(object->width(), 47);
        EXPECT_EQ(object->height(), 5);
        EXPECT_FALSE(object->isVisible);
    }
    // Snow waits unstarted beneath the board's background.
    const auto* snow = f.effects().emitter("E5");
    ASSERT_TRUE(snow);
    EXPECT_EQ(snow->starts, 0);
    EXPECT_LT(f.drawIndex(*snow->view), f.drawIndex(*f.h().find("boardback")));
    EXPECT_FALSE(f.effects().emitter("E6"));  // no record has fire
}

TEST(SnowyRoad, SnowIdleBeforeTheLastSnapFallingAfterItAboveCoverBelowRaisedObjects) {
    BoardFixture f(optionsFor(4));
    f.h().frames(2);
    // Every piece but the last: nothing of the reward moves or starts.
    for (int guard = 0; guard < 40 && f.scene().placedcount() < 8; ++guard) {
        const auto tray = f.trayPieces();
        ASSERT_FALSE(tray.empty());
        f.dragPiece(tray.front(), f.target(tray.front()));
    }
    f.h().frames(30);
    EXPECT_EQ(f.effects().emitter("E5")->starts, 0);
    EXPECT_EQ(rig(f, Vehicle::police).x, -100);
    EXPECT_EQ(line(f, 7)->x, 129);
    const auto& log = f.audio().log();
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const AudioEvent& e) { return e.file == "siren.wav"; }));

    complete(f);
    EXPECT_EQ(f.effects().emitter("E5")->starts, 1);
    for (int frame = 0; frame < 40; ++frame) {
        f.h().frames(1);
        SCOPED_TRACE(frame);
        const int flakes = f.drawIndex(*f.effects().emitter("E5")->view);
        for (const char* below : {"cover", "yellowvw", "police", "tealcar", "redvw", "penguin"})
            EXPECT_LT(f.drawIndex(*f.h().find(below)), flakes) << below;
        for (int slot : {3, 4, 7, 8, 9, 10}) EXPECT_LT(f.drawIndex(*line(f, slot)), flakes) << slot;
        for (const auto& star : f.scene().stars()) EXPECT_GT(f.drawIndex(*star), flakes);
        // The last four of every reward frame: frame, back button, then the two slots.
        const std::size_t n = f.group().numChildren();
        const char* top[] = {"boardframe", "backbutton", "sirenbutton", "hornbutton"};
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(f.drawIndex(*f.h().find(top[k])), static_cast<int>(n - 4 + k)) << top[k];
    }
    EXPECT_EQ(f.effects().emitter("E5")->starts, 1);
}

// The lane vehicle that left its parking point (or its last end point).
Vehicle movedOf(BoardFixture& f, const std::array<double, 3>& before) {
    const Vehicle lane[] = {Vehicle::police, Vehicle::redvw, Vehicle::tealcar};
    for (int k = 0; k < 3; ++k)
        if (rig(f, lane[k]).x != before[static_cast<std::size_t>(k)]) return lane[k];
    return Vehicle::firetruck;  // none
}

TEST(SnowyRoad, FirstPickStopsChannel15AndNothingElseThenMovesThreeAFrame) {
    BoardFixture f(optionsFor(4));
    f.h().frames(2);
    const std::size_t mark = complete(f);
    std::vector<AudioEvent> stops;
    for (const AudioEvent& e : eventsSince(f, mark))
        if (e.kind != AudioEvent::Kind::Play && e.kind != AudioEvent::Kind::Finish)
            stops.push_back(e);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(stops[0].channel, 15);
    const Vehicle first = movedOf(f, {-100, -100, -100});
    ASSERT_NE(first, Vehicle::firetruck);
    // The first pass starts in the first reward frame, from the parking point.
    EXPECT_EQ(rig(f, first).x, -97);
    const auto plays = eventsSince(f, mark);
    const bool siren = std::any_of(plays.begin(), plays.end(), [](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Play && e.file == "siren.wav";
    });
    EXPECT_EQ(siren, first == Vehicle::police);
    // At rest the crossing vehicle moves exactly 3 points a frame; the others wait.
    for (int frame = 2; frame <= 20; ++frame) {
        f.h().frames(1);
        EXPECT_EQ(rig(f, first).x, -100 + 3 * frame);
    }
    for (Vehicle v : {Vehicle::police, Vehicle::redvw, Vehicle::tealcar})
        if (v != first) {
            EXPECT_EQ(rig(f, v).x, -100);
        }
}

TEST(SnowyRoad, EveryPickCutsThePassingSirenAndEachPoliceCarPlaysItAnew) {
    // Passes are made short by putting the crossing vehicle near the end; the
    // siren (2 s) still sounds when the next pick comes.
    BoardFixture f(optionsFor(4));
    f.h().frames(2);
    const Vehicle lane[] = {Vehicle::police, Vehicle::redvw, Vehicle::tealcar};
    std::array<double, 3> before{-100, -100, -100};
    std::size_t at = complete(f);
    int sirenChannel = -1;  // where the last passing siren plays
    int policePicks = 0, cuts = 0, picks = 0;
    for (int frame = 0; frame < 600 && (cuts < 1 || policePicks < 2); ++frame) {
        const auto events = eventsSince(f, at);
        const Vehicle crossing = movedOf(f, before);
        auto stop = std::find_if(events.begin(), events.end(), [](const AudioEvent& e) {
            return e.kind == AudioEvent::Kind::Stop;
        });
        if (stop != events.end()) {
            ++picks;
            // A pick stops the channel the last passing siren played on (15 at first).
            EXPECT_EQ(stop->channel, sirenChannel < 0 ? 15 : sirenChannel) << "pick " << picks;
            // Still sounding: the pick of the red VW bus or the teal car cuts it off.
            if (stop->file == "siren.wav" && crossing != Vehicle::police) ++cuts;
            auto play = std::find_if(events.begin(), events.end(), [](const AudioEvent& e) {
                return e.kind == AudioEvent::Kind::Play && e.file == "siren.wav";
            });
            EXPECT_EQ(play != events.end(), crossing == Vehicle::police) << "pick " << picks;
            if (play != events.end()) {
                ++policePicks;
                EXPECT_EQ(play->loops, 0);
                EXPECT_LT(stop - events.begin(), play - events.begin());
                sirenChannel = play->channel;
            }
            // Next frame this pass ends: 3 points beyond 3000.
            rig(f, crossing).x = 2998;
        }
        for (int k = 0; k < 3; ++k) before[static_cast<std::size_t>(k)] = rig(f, lane[k]).x;
        at = f.audio().log().size();
        f.h().frames(1);
    }
    EXPECT_GE(policePicks, 2);
    EXPECT_GE(cuts, 1);
}

TEST(SnowyRoad, TrafficReadsLastFramesSpeedLinesAndPenguinThisFramesSpeed) {
    // The stand-in drive sets 0.5, 1, 1.5, ... in the reward frames 1, 2, 3, ...
    BoardFixture f(optionsFor(4, [](int frame) { return 0.5 * frame; }));
    f.h().frames(2);
    complete(f);
    const Vehicle crossing = movedOf(f, {-100, -100, -100});
    ASSERT_NE(crossing, Vehicle::firetruck);
    double car = -97, penguin = 173 + 0.5;
    std::array<double, 4> lines = {129 + 0.5, 238 + 0.5, 347 + 0.5, 455 + 0.5};
    for (int frame = 2; frame <= 40; ++frame) {
        f.h().frames(1);
        const double speed = 0.5 * frame, last = 0.5 * (frame - 1);
        car += 3 + last;
        penguin += speed;
        for (double& x : lines) x = (x > 503 ? 75 : x) + speed;
        ASSERT_FLOAT_EQ(rig(f, crossing).x, static_cast<float>(car)) << frame;
        ASSERT_FLOAT_EQ(rig(f, Vehicle::penguin).x, static_cast<float>(penguin)) << frame;
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(line(f, 7 + k)->x, lines[static_cast<std::size_t>(k)], 1e-3)
                << "frame " << frame << " line " << k + 7;
    }
    // The lines have wrapped by now and landed at 75 plus the frame's speed.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](double x) { return x < 129; }));
}

TEST(SnowyRoad, PenguinWrapsAtExactly1550WithANewOutfitAndNotJustShortOfIt) {
    struct Case {
        float from;
        double speed;
        float after;
        int outfits;
    };
    const Case cases[] = {{1542, 8, 50, 1}, {1541.5f, 8, 1549.5f, 0}, {600, 0, 600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        BoardFixture f(optionsFor(4, [s = c.speed](int) { return s; }));
        f.h().frames(2);
        complete(f);
        rig(f, Vehicle::penguin).x = c.from;
        f.h().frames(1);
        EXPECT_FLOAT_EQ(rig(f, Vehicle::penguin).x, c.after);
        EXPECT_EQ(f.vehicles().outfits(), c.outfits);
        EXPECT_EQ(rig(f, Vehicle::penguin).y, 199);
    }
}

TEST(SnowyRoad, LeavingCleansUpTheFiveVehiclesInOrderAndDisposesOfEverySound) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "unfinished");
        BoardFixture f(optionsFor(4));
        f.h().frames(2);
        EXPECT_EQ(f.audio().loadedFiles(),
                  (std::vector<std::string>{"chime.wav", "applause.wav", "boing2.wav",
                                            "return1.wav", "button.wav", "siren.wav", "vwhorn.wav",
                                            "bulldozer.wav", "pop.wav"}));
        if (finished) {
            complete(f);
            f.h().frames(60);
        }
        f.switchscene() = true;
        f.h().frames(2);
        // The lane's vehicles are on from set-up, so they go also when unfinished.
        EXPECT_EQ(f.vehicles().cleanups(),
                  (std::vector<Vehicle>{Vehicle::police, Vehicle::tealcar, Vehicle::redvw,
                                        Vehicle::yellowvw, Vehicle::penguin}));
        EXPECT_TRUE(f.audio().loadedFiles().empty());
        EXPECT_EQ(f.effects().clears(), 1);  // the snow ends with the particle engine
        f.h().frames(10);
        EXPECT_EQ(f.changes(), (std::vector<std::string>{"title"}));
    }
}

class HiddenSlots : public testing::TestWithParam<int> {};

TEST_P(HiddenSlots, TakeNoTouchAndPlayNothing) {
    BoardFixture f(optionsFor(GetParam()));
    f.h().frames(2);
    complete(f);
    f.h().frames(40);  // past the 600 ms fade
    const std::size_t mark = f.audio().log().size();
    for (const char* name : {"sirenbutton", "hornbutton"}) {
        auto button = f.h().find(name);
        EXPECT_EQ(button->alpha, 0) << name;
        const auto targets = f.h().rt().input().touchTargetsAt(button->x, button->y);
        EXPECT_TRUE(std::find(targets.begin(), targets.end(), button) == targets.end()) << name;
        f.h().tap(button->x, button->y);
        f.h().frames(5);
    }
    for (const AudioEvent& e : eventsSince(f, mark)) {
        EXPECT_NE(e.file, "siren.wav");
        EXPECT_NE(e.file, "vwhorn.wav");
        EXPECT_NE(e.file, "bulldozer.wav");
    }
}

INSTANTIATE_TEST_SUITE_P(SkyScenes, HiddenSlots, testing::Values(5, 12));

TEST(SnowySky, SnowFallsOverThePictureAndTheHiddenSlotsAreRaisedEveryFrame) {
    BoardFixture f(optionsFor(12));
    f.h().frames(2);
    EXPECT_EQ(f.effects().emitter("E5")->starts, 0);
    complete(f);
    EXPECT_EQ(f.effects().emitter("E5")->starts, 1);
    f.h().frames(3);
    const std::size_t n = f.group().numChildren();
    EXPECT_EQ(f.drawIndex(*f.h().find("hornbutton")), static_cast<int>(n - 1));
    EXPECT_EQ(f.drawIndex(*f.h().find("sirenbutton")), static_cast<int>(n - 2));
    const int flakes = f.drawIndex(*f.effects().emitter("E5")->view);
    for (const char* below : {"cover", "yellowplane", "penguin"})
        EXPECT_LT(f.drawIndex(*f.h().find(below)), flakes) << below;
}

TEST(Sky, NoSnowNoLaneAndNoRaisedSlots) {
    BoardFixture f(optionsFor(5));
    f.h().frames(2);
    EXPECT_FALSE(f.effects().emitter("E5"));
    for (int slot = 7; slot <= 10; ++slot) EXPECT_FALSE(line(f, slot));
    complete(f);
    f.h().frames(3);
    // Without snow the frame raise ends with the back button.
    const std::size_t n = f.group().numChildren();
    EXPECT_EQ(f.drawIndex(*f.h().find("backbutton")), static_cast<int>(n - 1));
}

}  // namespace
