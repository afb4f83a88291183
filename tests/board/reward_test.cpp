// The finished puzzle: stars and confetti, the reward buttons and their
// sound channels, and the way back to the title.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using engine::audio::AudioEvent;
using pellimore::Vehicle;

// Tests that start here are already 20 frames or more into the reward, so they read starting
// positions and counts from the scene after this call.
std::unique_ptr<BoardFixture> solved(int puzzle = 1) {
    BoardOptions o;
    o.puzzle = puzzle;
    auto f = std::make_unique<BoardFixture>(std::move(o));
    f->solve();
    f->h().frames(20);  // the buttons have faded in
    return f;
}

TEST(Stars, NeverMoreThanTwentyAndEachBurstsOnce) {
    auto f = solved();
    // One star in ten frames on average: twenty come within a few hundred.
    for (int i = 0; i < 3000 && f->scene().stars().size() < 20; ++i) f->h().frames(1);
    ASSERT_EQ(f->scene().stars().size(), 20u);
    // At one star in ten frames, 200 more frames would bring about twenty further stars if nothing
    // capped the number.
    f->h().frames(200);
    EXPECT_EQ(f->scene().stars().size(), 20u);

    // Touch a star that is on screen: it bursts into confetti with "pop.wav".
    auto g = solved();
    std::shared_ptr<engine::Image> star;
    // Waits for a star well inside the screen. The band from 60 to 250 keeps it away from the
    // buttons, which these tests touch at y 30 and 295, so the touch below is meant for the star
    // alone.
    for (int i = 0; i < 200 && !star; ++i) {
        g->h().frames(1);
        for (const auto& s : g->scene().stars())
            if (s->isVisible && s->y > 60 && s->y < 250) star = s;
    }
    ASSERT_TRUE(star);
    // The touch lands half a point below the star's position as read here, and the confetti is
    // expected at that same point. Both values are copied because the star moves on while the
    // frames run.
    const float x = star->x, y = star->y + float(0.5);
    g->h().touchDown(5, x, y);
    g->h().frames(1);
    EXPECT_FALSE(star->isVisible);
    const auto* e3 = g->effects().emitter("E3");
    ASSERT_TRUE(e3);
    EXPECT_EQ(e3->bursts, 1);
    EXPECT_EQ(e3->sound, "pop.wav");
    EXPECT_NEAR(e3->x, x, 1e-3);
    EXPECT_NEAR(e3->y, y, 1e-3);
    // The angle is checked by its range only: 0 may occur, 360 may not.
    EXPECT_GE(e3->rotation, 0);
    EXPECT_LT(e3->rotation, 360);
    g->h().touchUp(5, x, y);
    g->h().frames(1);
    // The hidden star falls on but takes no further touches.
    g->h().tap(star->x, star->y);
    EXPECT_EQ(g->effects().emitter("E3")->bursts, 1);
}

TEST(Stars, TheRewardLayerKeepsItsOrderEveryFrame) {
    auto f = solved();
    f->h().frames(200);
    // Without a star the loop below would check nothing, and front() on an empty list would be
    // undefined.
    ASSERT_FALSE(f->scene().stars().empty());
    // Children are numbered from 0 in drawing order, so with 40 children the back button must be
    // at 39, the frame at 38 and every star at 37 or lower. New stars must therefore go in beneath
    // the frame, not at the end of the group.
    const int top = int(f->group().numChildren()) - 1;
    EXPECT_EQ(f->drawIndex(*f->h().find("backbutton")), top);
    EXPECT_EQ(f->drawIndex(*f->h().find("boardframe")), top - 1);
    for (const auto& s : f->scene().stars()) EXPECT_LT(f->drawIndex(*s), top - 1);
    EXPECT_LT(f->drawIndex(*f->h().find("hornbutton")), f->drawIndex(*f->scene().stars().front()));
}

TEST(Reward, FireTruckDrivesLeftAndWrapsWhileItsWheelsTurn) {
    auto f = solved();
    auto truck = f->scene().vehicle(Vehicle::firetruck).rig;
    const float x0 = truck->x;
    f->h().frames(10);
    // Ten frames move the truck 7.5 points, or 0.75 a frame. The tolerance covers the rounding of
    // ten float steps.
    EXPECT_NEAR(truck->x, x0 - 7.5f, 1e-3);
    EXPECT_DOUBLE_EQ(f->vehicles().calls(Vehicle::firetruck).lastRotate, -3);
    // Puts the truck close to the wrap. A plain step would take it to -50.95; the test expects
    // exactly 600 instead, so the distance past the edge is not carried over.
    truck->x = -50.2f;
    f->h().frames(1);
    EXPECT_FLOAT_EQ(truck->x, 600);
}

TEST(RewardButtons, EachStopsItsHeldChannelThenPlaysOnItsOwn) {
    struct Case {
        int puzzle;
        int sirenChannel;
        std::string horn;
    };
    // The two puzzles differ in the siren's start channel, 20 or 14, and in the horn's sound; the
    // horn's channel is 19 in both.
    const Case cases[] = {{1, 20, "doublehorn.wav"}, {7, 14, "vwhorn.wav"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        auto f = solved(c.puzzle);
        auto& audio = f->audio();
        // Picks one kind of event out of the log and keeps the order, so that the plays and the
        // stops can each be checked by index.
        auto events = [&audio](AudioEvent::Kind kind) {
            std::vector<AudioEvent> out;
            for (const auto& e : audio.log())
                if (e.kind == kind) out.push_back(e);
            return out;
        };
        // The first press of each stops whatever plays on its start channel.
        const auto other = audio.load("applause.wav");
        // Both start channels are made busy first. The returned channel is asserted because the
        // stop checks below mean nothing if the sound went elsewhere.
        ASSERT_EQ(audio.play(other, {19, -1}), 19);
        ASSERT_EQ(audio.play(other, {c.sirenChannel, -1}), c.sirenChannel);
        audio.clearLog();
        // First and second press of each: stop the held channel, play on it again.
        for (int press = 0; press < 2; ++press) {
            // Siren, then horn, in each round: indices 0 and 1 of both event lists belong to the
            // first round, 2 and 3 to the second.
            f->h().tap(443, 30, 7);
            f->h().tap(133, 30, 8);
        }
        auto plays = events(AudioEvent::Kind::Play);
        ASSERT_EQ(plays.size(), 4u);
        EXPECT_EQ(plays[0].file, "siren.wav");
        EXPECT_EQ(plays[0].channel, c.sirenChannel);
        EXPECT_EQ(plays[1].file, c.horn);
        EXPECT_EQ(plays[1].channel, 19);
        EXPECT_EQ(plays[2].channel, c.sirenChannel);
        EXPECT_EQ(plays[3].channel, 19);
        auto stops = events(AudioEvent::Kind::Stop);
        ASSERT_EQ(stops.size(), 4u);
        EXPECT_EQ(stops[0].channel, c.sirenChannel);
        // The first two stops must hit the sound put there beforehand, which shows that a button
        // stops its channel even when it did not start what plays on it.
        EXPECT_EQ(stops[0].file, "applause.wav");
        EXPECT_EQ(stops[1].channel, 19);
        EXPECT_EQ(stops[1].file, "applause.wav");
        EXPECT_EQ(stops[2].channel, c.sirenChannel);
        EXPECT_EQ(stops[3].channel, 19);
        // A record may have no fire truck, and then there is no rig whose calls could be counted.
        if (f->scene().vehicle(Vehicle::firetruck).rig) {
            EXPECT_GE(f->vehicles().calls(Vehicle::firetruck).siren, 2);
        }
        // Playback ends before the sound is disposed of, so no channel is still using it.
        audio.stopAll();
        audio.dispose(other);
    }
}

// The reward's buttons fade in from the finished puzzle's first frame: their pictures are made
// ready with it, so that frame's draw decodes neither, even where no frame before had time to.
TEST(RewardButtons, PicturesReadyBeforeTheFirstRewardFrameIsDrawn) {
    BoardFixture f;
    f.h().rt().images().holdDecodeAhead(true);
    std::vector<int> waiting;  // per button, at the first reward frame's draw
    auto hook = f.h().rt().addFrameHook(engine::FramePhase::BeforeDraw, [&] {
        // Records once: as soon as the list holds the two entries, later frames leave it alone.
        // Frames before the reward are passed over.
        if (!waiting.empty() || !f.scene().rewardactive()) return;
        for (engine::DisplayObject* button : {&f.scene().sirenbutton(), &f.scene().hornbutton()}) {
            const auto* image = dynamic_cast<const engine::Image*>(button);
            waiting.push_back(image && image->data()->waitsForPixels() ? 1 : 0);
        }
    });
    f.solve();
    f.h().frames(2);
    // An empty list fails this check too, so it also shows that the hook met a reward frame.
    EXPECT_EQ(waiting, (std::vector<int>{0, 0}));
}

TEST(RewardButtons, TakeNoTouchesBeforeCompletion) {
    BoardFixture f;
    f.audio().clearLog();
    // The same two points that work the siren and the horn once the puzzle is solved.
    f.h().tap(443, 30);
    f.h().tap(133, 30);
    EXPECT_TRUE(f.played().empty());
}

TEST(Leave, BackButtonSlidOffDoesNothingReleasedInsideLeaves) {
    BoardFixture f;
    auto back = f.h().find("backbutton");
    f.h().touchDown(0, 443, 295);
    f.h().frames(1);
    EXPECT_FLOAT_EQ(back->alpha, 0.5f);
    f.h().touchMove(0, 380, 200);
    f.h().frames(1);
    EXPECT_FLOAT_EQ(back->alpha, 1.0f);
    f.h().touchUp(0, 380, 200);
    f.h().frames(10);
    EXPECT_FALSE(f.scene().leaving());
    // The unscaled 63 x 64 box counts: 31 points right of centre is inside.
    f.h().touchDown(0, 443, 295);
    f.h().frames(1);
    // 443 + 31 = 474, and half of 63 is 31.5, so the finger lifts half a point inside the edge. No
    // move is sent first: the position of the release itself has to count.
    f.h().touchUp(0, 474, 295);
    f.h().frames(1);
    EXPECT_TRUE(f.scene().leaving());
}

// Both ways out, from the middle of a drag and from the reward scene.
TEST(Leave, BackKeyDuringADragAndDuringTheReward) {
    struct Case {
        const char* name;
        bool finished;
    };
    for (const Case c : {Case{"during a drag", false}, Case{"during the reward", true}}) {
        SCOPED_TRACE(c.name);
        BoardOptions o;
        auto f = std::make_unique<BoardFixture>(std::move(o));
        int dragged = 0;
        engine::Point g{};
        if (c.finished) {
            f->solve();
            f->h().frames(60);
        } else {
            dragged = f->trayPieces().front();
            g = f->grabPoint(dragged);
            f->h().touchDown(0, g.x, g.y);
            f->h().frames(1);
            // The finger stays down from here on, so the scene is left with the drag still open.
            f->h().touchMove(0, g.x + 80, g.y + 40);
            f->h().frames(1);
        }
        const size_t starsBefore = f->scene().stars().size();
        // With the log emptied here, its first entry below is the first thing that leaving does to
        // the audio.
        f->audio().clearLog();
        f->switchscene() = true;
        f->h().frames(1);
        EXPECT_TRUE(f->scene().leaving());
        ASSERT_FALSE(f->audio().log().empty());
        EXPECT_EQ(f->audio().log().front().kind, AudioEvent::Kind::StopAll);
        EXPECT_EQ(f->vehicles().calls(Vehicle::firetruck).cleanup, 1);
        EXPECT_FALSE(f->h().rt().input().multitouch());
        EXPECT_EQ(f->effects().clears(), 1);
        // The change to the title comes 100 ms later, once, though the flag stays up.
        EXPECT_TRUE(f->changes().empty());
        // The change is awaited in two steps: three frames bring it, and ten more with the flag
        // still raised must not add another.
        f->h().frames(3);
        EXPECT_EQ(f->changes(), std::vector<std::string>{"title"});
        f->h().frames(10);
        EXPECT_EQ(f->changes().size(), 1u);

        // Nothing of the scene answers any more; the scene stands still.
        f->audio().clearLog();
        if (!c.finished) {
            // The drag's finger is still down. Moving and lifting it now must neither shift the
            // piece nor place it.
            const auto before = f->scene().pieceState(dragged).pos;
            f->h().touchMove(0, g.x + 200, g.y + 10);
            f->h().frames(1);
            f->h().touchUp(0, g.x + 200, g.y + 10);
            f->h().frames(5);
            EXPECT_DOUBLE_EQ(f->scene().pieceState(dragged).pos.x, before.x);
            EXPECT_FALSE(f->scene().pieceState(dragged).placed);
        } else {
            EXPECT_EQ(f->scene().stars().size(), starsBefore);
            f->h().tap(443, 30, 3);
        }
        f->h().tap(443, 295, 4);
        EXPECT_TRUE(f->played().empty());
    }
}

}  // namespace

namespace {

TEST(Particles, SparkleOnSnapConfettiOnAStarAndNothingLeftAfterLeaving) {
    namespace pt = engine::particles;
    BoardOptions o;
    o.realParticles = true;
    BoardFixture f(std::move(o));
    pt::ParticleEngine& pe = pt::particles(f.h().rt());
    ASSERT_TRUE(pe.hasEmitter("E1"));
    ASSERT_TRUE(pe.hasEmitter("E3"));
    // The emitters exist as soon as the scene does, but nothing may come out of them before the
    // first snap.
    EXPECT_EQ(pe.liveCount(), 0u);

    const int k = f.trayPieces().front();
    f.dragPiece(k, f.target(k));
    f.h().frames(3);
    EXPECT_GT(pe.liveCount("E1"), 0u) << "the snap sparkles";
    EXPECT_NEAR(pe.view("E1")->x, f.target(k).x, 1e-3);

    f.solve();
    std::shared_ptr<engine::Image> star;
    for (int i = 0; i < 400 && !star; ++i) {
        f.h().frames(1);
        for (const auto& s : f.scene().stars())
            if (s->isVisible && s->y > 60) star = s;
    }
    ASSERT_TRUE(star);
    // Cleared so that the sounds of solving don't count and the star's own sound must be the only
    // one played.
    f.audio().clearLog();
    f.h().tap(star->x, star->y, 6);
    f.h().frames(2);
    EXPECT_GT(pe.liveCount("E3"), 0u) << "confetti";
    EXPECT_EQ(f.played(), std::vector<std::string>{"pop.wav"});

    f.switchscene() = true;
    f.h().frames(1);
    EXPECT_EQ(pe.liveCount(), 0u);
    // Leaving must remove the emitters themselves, not just their live particles, and within this
    // one frame, ahead of the delayed change to the title.
    EXPECT_FALSE(pe.hasEmitter("E1"));
    EXPECT_FALSE(pe.hasEmitter("E3"));
}

}  // namespace

namespace {

TEST(Leave, BackButtonAndBackKeyInOneFrameLeaveOnce) {
    BoardFixture f;
    f.h().touchDown(0, 443, 295);
    f.h().frames(1);
    // No frame runs between this release and the raised flag, so the next frame meets both reasons
    // to leave at once. One change and one cleanup show that the second has no effect.
    f.h().touchUp(0, 443, 295);
    f.switchscene() = true;  // raised in the same frame as the release
    f.h().frames(10);
    EXPECT_EQ(f.changes(), std::vector<std::string>{"title"});
    EXPECT_EQ(f.vehicles().calls(pellimore::Vehicle::firetruck).cleanup, 1);
}

TEST(Leave, StarsOfAFinishedPuzzleTakeNoTouchAfterLeaving) {
    BoardOptions o;
    o.realParticles = true;
    BoardFixture f(std::move(o));
    f.solve();
    std::shared_ptr<engine::Image> star;
    for (int i = 0; i < 400 && !star; ++i) {
        f.h().frames(1);
        for (const auto& s : f.scene().stars())
            if (s->isVisible && s->y > 60) star = s;
    }
    ASSERT_TRUE(star);
    f.switchscene() = true;
    f.h().frames(1);
    // Read after the leaving frame, so that any later fall of the star shows as a difference.
    const float y = star->y;
    f.h().tap(star->x, star->y, 2);
    EXPECT_TRUE(star->isVisible) << "no handler: the star neither bursts nor hides";
    EXPECT_FLOAT_EQ(star->y, y) << "the reward scene stands still";
    EXPECT_EQ(engine::particles::particles(f.h().rt()).liveCount(), 0u);
}

}  // namespace
