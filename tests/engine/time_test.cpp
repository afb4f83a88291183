// Frame-exact timers, tweens and frame listeners, and their lifetimes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "support/harness.h"

namespace {

// Steps until `done` is set; returns the frame on which it was set (0: never).
template <class Done>
std::uint64_t frameWhen(harness::Harness& h, Done done, int limit = 200) {
    // Stepping comes before the check, and the result is the runtime's own frame number, not the
    // loop count: after five earlier frames, a callback on the third pass gives 8.
    for (int i = 0; i < limit; ++i) {
        h.frames(1);
        if (done()) return h.rt().clock().frame();
    }
    return 0;
}

struct TimingCase {
    double ms;
    int startFrame;  // frames stepped before the timer or tween is made
    std::uint64_t expectedFrame;
};

// Frame n is at n * 1000/30 ms; something due at t runs in the first frame at or after t.
const TimingCase kTiming[] = {
    {100, 0, 3},    // 100 ms = exactly 3 frames
    {350, 0, 11},   // 10.5 frames: the next whole frame
    {600, 0, 18},   // 600 ms fade
    {1000, 0, 30},  // cross-fade
    {100, 5, 8},    // made during frame 5 (at 166.7 ms): due at 266.7 = frame 8
    {0, 2, 3},      // due at once: the next frame
};

TEST(Timing, TimerFiresOnTheFrameOfItsTime) {
    for (const auto& c : kTiming) {
        harness::Harness h;
        h.frames(c.startFrame);
        bool fired = false;
        // The timer ends with its owner, so the owner needs a name that lasts through the
        // stepping; a temporary would be gone before the first frame and nothing would fire.
        auto owner = std::make_shared<int>(0);
        (void)h.rt().timers().after(c.ms, owner, [&] { fired = true; });
        EXPECT_EQ(frameWhen(h, [&] { return fired; }), c.expectedFrame) << c.ms << " ms";
    }
}

TEST(Timing, TweenLandsOnTheFrameOfItsTime) {
    for (const auto& c : kTiming) {
        harness::Harness h;
        h.frames(c.startFrame);
        auto r = engine::Rect::create(10, 10);
        h.stage().insert(r);
        bool done = false;
        (void)h.rt().tweens().to(r, {.alpha = 0.f},
                                 {.time = c.ms, .onComplete = [&] { done = true; }});
        const auto frame = frameWhen(h, [&] { return done; });
        EXPECT_EQ(frame, c.expectedFrame) << c.ms << " ms";
        // The comparison is exact because the last step must land on the end value and not run
        // past it. With 350 ms the closing frame is at 366.7 ms, which unclamped would be about
        // 105% of the way.
        EXPECT_EQ(r->alpha, 0.f);
    }
}

// Fifteen frames are 500 of the 1000 ms, so x going from 0 to 300 stands at 150, and rotation
// going from 0 to 90 at 45.
TEST(Timing, TweenMovesLinearlyInBetween) {
    harness::Harness h;
    auto r = engine::Rect::create(10, 10);
    h.stage().insert(r);
    (void)h.rt().tweens().to(r, {.x = 300.f, .rotation = 90.f}, {.time = 1000});
    h.frames(15);  // half way
    EXPECT_NEAR(r->x, 150.f, 0.01);
    EXPECT_NEAR(r->rotation, 45.f, 0.01);
    EXPECT_EQ(r->y, 0.f);  // untouched fields stay
}

TEST(Timing, TweenDelayReadsStartValuesWhenItStarts) {
    harness::Harness h;
    auto r = engine::Rect::create(10, 10);
    h.stage().insert(r);
    (void)h.rt().tweens().to(r, {.x = 100.f}, {.time = 100, .delay = 100});
    h.frames(1);
    r->x = 50;  // moved before the tween starts at frame 3
    h.frames(2);
    // Frame 3 is at 100 ms, when the delay has just run out and no tween time has passed, so x is
    // still 50. A start value taken when the tween was made would have put it back to 0.
    EXPECT_EQ(r->x, 50.f);
    h.frames(3);
    EXPECT_EQ(r->x, 100.f);
}

// What happens to the object before the timer or tween is due.
// ParentDestroyed: the group dies while someone still holds the object.
enum class Fate { RemovedSelf, ParentRemoved, ParentDestroyed, Destroyed, Cancelled };
// The test below loops over this list, so a new Fate has to be added here as well as to the
// switch.
const Fate kFates[] = {Fate::RemovedSelf, Fate::ParentRemoved, Fate::ParentDestroyed,
                       Fate::Destroyed, Fate::Cancelled};

// Timer and tween are both due at 200 ms, frame 6. The fate strikes after frame 2 and stepping
// goes on to frame 22, so a surviving callback would show in the counter they share.
TEST(Lifetime, BoundTimersAndTweensEndQuietlyWhenTheirObjectGoes) {
    for (Fate fate : kFates) {
        harness::Harness h;
        auto group = engine::Group::create();
        h.stage().insert(group);
        auto r = engine::Rect::create(10, 10);
        group->insert(r);
        int calls = 0;
        auto timer =
            h.rt().timers().after(200, std::weak_ptr<engine::DisplayObject>(r), [&] { ++calls; });
        auto tween =
            h.rt().tweens().to(r, {.alpha = 0.f}, {.time = 200, .onComplete = [&] { ++calls; }});
        h.frames(2);
        std::weak_ptr<engine::Rect> watch = r;
        switch (fate) {
            // The test still holds r here, so a weak pointer to it has not expired: being off the
            // stage must be enough to end the timer and the tween.
            case Fate::RemovedSelf:
                r->removeSelf();
                break;
            // r stays a child of the group; its ancestor leaving the stage has to count as its own
            // removal.
            case Fate::ParentRemoved:
                group->removeSelf();
                break;
            case Fate::ParentDestroyed:
                group->removeSelf();
                group.reset();
                EXPECT_TRUE(r->isRemoved());
                break;
            case Fate::Destroyed:
                // removeAll drops the group's reference and the reset drops the test's, so r dies
                // unless the timer or the tween holds it.
                group->removeAll();
                r.reset();
                break;
            case Fate::Cancelled:
                timer.cancel();
                tween.cancel();
                break;
        }
        h.frames(20);
        EXPECT_EQ(calls, 0) << static_cast<int>(fate);
        EXPECT_FALSE(timer.pending());
        EXPECT_FALSE(tween.active());
        EXPECT_EQ(h.rt().tweens().activeCount(), 0u);
        if (fate == Fate::Destroyed) {
            EXPECT_TRUE(watch.expired());  // nothing kept it alive
        }
    }
}

TEST(Lifetime, TimerBoundToAnyOwnerEndsWithIt) {
    harness::Harness h;
    auto state = std::make_shared<int>(0);
    int calls = 0;
    (void)h.rt().timers().after(50, state, [&] { ++calls; });
    (void)h.rt().timers().after(100, state, [&] { ++calls; });
    // 50 ms is 1.5 frames, so the first timer fires on frame 2. The second is due on frame 3,
    // after its owner is gone.
    h.frames(2);
    state.reset();
    h.frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.rt().timers().pendingCount(), 0u);
}

TEST(Lifetime, ReinsertedObjectIsLiveAgain) {
    harness::Harness h;
    auto r = engine::Rect::create(10, 10);
    h.stage().insert(r);
    r->removeSelf();
    EXPECT_TRUE(r->isRemoved());
    h.stage().insert(r);
    EXPECT_FALSE(r->isRemoved());
    bool done = false;
    (void)h.rt().tweens().to(r, {.alpha = 0.f}, {.time = 100, .onComplete = [&] { done = true; }});
    h.frames(3);
    EXPECT_TRUE(done);
}

TEST(Lifetime, CompletionMayStartAnotherTweenAndCancelAll) {
    harness::Harness h;
    auto r = engine::Rect::create(10, 10);
    h.stage().insert(r);
    std::weak_ptr<engine::Rect> weak = r;
    bool second = false;
    (void)h.rt().tweens().to(r, {.alpha = 0.f},
                             {.time = 100, .onComplete = [&] {
                                  // This runs on frame 3, inside the step that ends the first
                                  // tween. cancelAll has to come before the new tween, or it would
                                  // cancel that too. The new one runs from 100 to 200 ms and ends
                                  // on frame 6.
                                  h.rt().tweens().cancelAll();
                                  (void)h.rt().tweens().to(
                                      weak, {.alpha = 1.f},
                                      {.time = 100, .onComplete = [&] { second = true; }});
                              }});
    h.frames(6);
    EXPECT_TRUE(second);
    EXPECT_EQ(r->alpha, 1.f);
}

TEST(FrameListeners, AddAndRemoveWhileDispatchingIsSafe) {
    harness::Harness h;
    std::vector<std::string> log;
    engine::Connection a, b, c, late;
    a = h.rt().frameListeners().add([&](const engine::FrameEvent&) {
        log.push_back("a");
        b.disconnect();  // removes one that has not run yet this frame
        if (!late.connected())
            late = h.rt().frameListeners().add(
                [&](const engine::FrameEvent&) { log.push_back("late"); });
    });
    b = h.rt().frameListeners().add([&](const engine::FrameEvent&) { log.push_back("b"); });
    c = h.rt().frameListeners().add([&](const engine::FrameEvent&) {
        log.push_back("c");
        c.disconnect();  // removes itself
    });
    h.frames(2);
    // Frame 1 gives a and c: b is cut off before its turn, and late, added during the dispatch,
    // waits for the next frame. Frame 2 gives a and late, since c has removed itself.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a", "late"}));
}

TEST(FrameListeners, ScopedHandleDisconnectsWhenDropped) {
    harness::Harness h;
    int calls = 0;
    {
        auto scoped = h.rt().frameListeners().add([&](const engine::FrameEvent&) { ++calls; });
        h.frames(2);
    }
    h.frames(2);
    EXPECT_EQ(calls, 2);
    auto kept = h.rt().frameListeners().add([&](const engine::FrameEvent&) { ++calls; });
    // The callback holds calls by reference, so after the release frames may be stepped only while
    // that local exists.
    kept.release();  // lives on with the runtime
    h.frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(h.rt().frameListeners().size(), 1u);
}

TEST(FrameOrder, InputTimersListenersTweensThenDraw) {
    harness::Harness h;
    std::vector<std::string> log;
    auto r = engine::Rect::create(240, 160, 480, 320);
    h.stage().insert(r);
    auto touch = r->addTouchListener([&](const engine::TouchEvent&) {
        log.push_back("touch");
        return true;
    });
    auto owner = std::make_shared<int>(0);
    (void)h.rt().timers().after(0, owner, [&] { log.push_back("timer"); });
    // Kept in a variable because a dropped listener handle disconnects; the timer and tween
    // handles can be discarded without ending anything.
    auto frame =
        h.rt().frameListeners().add([&](const engine::FrameEvent&) { log.push_back("frame"); });
    (void)h.rt().tweens().to(r, {.alpha = 0.5f},
                             {.time = 0, .onComplete = [&] { log.push_back("tween"); }});
    h.touchDown(0, 100, 100);
    h.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "timer", "frame", "tween"}));
    // The tween's value is already on screen in the same frame: white at half alpha over black.
    EXPECT_TRUE(harness::near(h.pixel(100, 100), {0.5f, 0.5f, 0.5f, 1}, 3));
}

TEST(RandomSource, SameSeedSameNumbersAndInclusiveBounds) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // Drawn once and stored: a second call on a would put it a step ahead of b, and the two
        // sequences would no longer be compared number for number.
        const int x = a.range(1, 6);
        EXPECT_EQ(x, b.range(1, 6));
        differs |= x != c.range(1, 6);
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 6);
        sawLow |= x == 1;
        sawHigh |= x == 6;
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
