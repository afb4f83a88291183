// A scope ends everything made through it together, however it ends; its
// frame listeners can stop first while its timers and tweens go on.
#include "engine/core/scope.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "support/harness.h"

namespace {

// What a scope made, counted as it runs.
struct Fired {
    int timer = 0, completion = 0, frames = 0, guarded = 0;
};

// Makes one of each kind through `scope`: a 100 ms timer, a 100 ms tween with
// a completion, a frame listener and a guarded callback behind a held
// connection (a source that calls it every frame).
struct Work {
    engine::Connection frame;
    std::shared_ptr<engine::Rect> target;
    std::function<void()> callGuarded;
};

Work schedule(harness::Harness& h, engine::Scope& scope, engine::Group& group, Fired& fired) {
    Work w;
    w.target = engine::Rect::create(10, 10);
    group.insert(w.target);
    (void)scope.after(100, [&fired] { ++fired.timer; });
    (void)scope.to(w.target, {.alpha = 0.f},
                   {.time = 100, .onComplete = [&fired] { ++fired.completion; }});
    w.frame = scope.everyFrame([&fired](const engine::FrameEvent&) { ++fired.frames; });
    w.callGuarded = scope.guard(std::function<void()>([&fired] { ++fired.guarded; }));
    scope.hold(h.rt().frameListeners().add([](const engine::FrameEvent&) {}));
    return w;
}

TEST(Scope, EverythingEndsTogetherHoweverTheScopeEnds) {
    enum class End { None, Ended, Destroyed, GroupRemoved, GroupDestroyed };
    struct Case {
        const char* what;
        End end;
        bool runs;
    };
    const Case cases[] = {
        {"alive", End::None, true},
        {"end()", End::Ended, false},
        {"destroyed", End::Destroyed, false},
        {"bound group removed", End::GroupRemoved, false},
        {"bound group destroyed", End::GroupDestroyed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::Harness h;
        auto group = engine::Group::create();
        h.stage().insert(group);
        std::optional<engine::Scope> scope(std::in_place, h.rt());
        scope->bindTo(group);
        Fired fired;
        Work w = schedule(h, *scope, *group, fired);
        const std::size_t listeners = h.rt().frameListeners().size();
        h.frames(1);
        ASSERT_EQ(fired.frames, 1);

        switch (c.end) {
            case End::None:
                break;
            case End::Ended:
                scope->end();
                break;
            case End::Destroyed:
                scope.reset();
                break;
            case End::GroupRemoved:
                group->removeSelf();
                break;
            case End::GroupDestroyed:
                group->removeSelf();
                group.reset();
                w.target.reset();
                break;
        }
        h.frames(5);
        w.callGuarded();
        EXPECT_EQ(fired.timer, c.runs ? 1 : 0);
        EXPECT_EQ(fired.completion, c.runs ? 1 : 0);
        EXPECT_EQ(fired.frames, c.runs ? 6 : 1);
        EXPECT_EQ(fired.guarded, c.runs ? 1 : 0);
        if (c.end == End::Ended || c.end == End::Destroyed) {
            // The held listener went with the scope.
            EXPECT_EQ(h.rt().frameListeners().size(), listeners - 1);
            // An ended scope makes nothing more.
            if (scope) {
                (void)scope->after(0, [&fired] { ++fired.timer; });
                h.frames(1);
                EXPECT_EQ(fired.timer, 0);
            }
        }
    }
}

TEST(Scope, FrameListenersStopFirstWhileTimersAndTweensGoOn) {
    harness::Harness h;
    auto group = engine::Group::create();
    h.stage().insert(group);
    engine::Scope scope(h.rt());
    scope.bindTo(group);
    Fired fired;
    Work w = schedule(h, scope, *group, fired);
    h.frames(1);
    scope.endFrameListeners();
    h.frames(5);
    EXPECT_EQ(fired.frames, 1);
    EXPECT_EQ(fired.timer, 1);
    EXPECT_EQ(fired.completion, 1);
    EXPECT_FLOAT_EQ(w.target->alpha, 0);
}

TEST(Scope, AnEarlyDisconnectEndsOneListenerOnly) {
    harness::Harness h;
    engine::Scope scope(h.rt());
    int a = 0, b = 0;
    auto first = scope.everyFrame([&a](const engine::FrameEvent&) { ++a; });
    auto second = scope.everyFrame([&b](const engine::FrameEvent&) { ++b; });
    h.frames(2);
    first.disconnect();
    h.frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
}

}  // namespace
