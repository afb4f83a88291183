// Touch dispatch: hit-testing, claiming, focus, multitouch, blocking; keys.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/mask.h"
#include "engine/display/rect.h"
#include "support/harness.h"

namespace {

using engine::TouchPhase;

// Records which objects heard which phases, as "name:phase".
struct Recorder {
    // Entries from all listeners share one log in the order they were heard, so one comparison
    // checks both who heard a touch and in which sequence.
    std::vector<std::string> log;
    // Kept for as long as the recorder lives. The listeners capture `this`, so a recorder must
    // stay where it is, neither copied nor moved, while touches can still arrive.
    std::vector<engine::Connection> connections;
    // Adds a listener that logs each phase it hears and gives `claim` as its answer every time.
    // The closure holds a plain pointer, so it adds no reference to the object, and it reads the
    // name when the event arrives, not when listen() is called.
    void listen(const engine::DisplayObjectPtr& o, bool claim) {
        connections.push_back(
            o->addTouchListener([this, o = o.get(), claim](const engine::TouchEvent& e) {
                log.push_back(o->name + ":" + engine::toString(e.phase));
                return claim;
            }));
    }
    // An empty log gives "", so an expectation fails with a readable value where front() on an
    // empty vector would be undefined.
    std::string first() const { return log.empty() ? "" : log.front(); }
};

// Places a named square centred on (x, y): size 20 at 100 spans 90..110, which is why a touch at x
// 120 misses it. Each call inserts into the stage after the earlier ones, so the order of calls is
// the stacking order, the last box on top.
engine::RectPtr box(harness::Harness& h, const char* name, float x, float y, float size = 100) {
    auto r = engine::Rect::create(x, y, size, size);
    r->name = name;
    h.stage().insert(r);
    return r;
}

// A 40x40 mask: left half white (shows), right half transparent.
engine::MaskPtr halfMask() {
    engine::SurfacePtr s(engine::makeArgbSurface(40, 40));
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    // The pitch is in bytes and may exceed 40 * 4, so dividing by 4 gives the row step in pixels.
    // Columns 0..19 become opaque and 20..39 fully clear.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            px[y * (s->pitch / 4) + x] = x < 20 ? 0xFFFFFFFFu : 0x00000000u;
    return engine::Mask::fromSurface(s.get(), "half");
}

// Each case builds a scene, puts one finger down and compares the whole log, so an extra listener
// being heard fails as surely as a missing one.
TEST(HitTest, WhoGetsATouch) {
    struct Case {
        const char* what;
        // Builds the scene and attaches the listeners before the touch is sent.
        std::function<void(harness::Harness&, Recorder&)> setUp;
        float x, y;
        // Every entry in order; an empty list means that nobody may hear the touch.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"topmost wins when it claims",
         [](auto& h, auto& rec) {
             rec.listen(box(h, "low", 100, 100), true);
             // Both boxes cover the same square and both would claim. The later one is asked
             // first, and its true keeps the touch from "low".
             rec.listen(box(h, "top", 100, 100), true);
         },
         100,
         100,
         {"top:began"}},
        {"not claiming lets it go on below",
         [](auto& h, auto& rec) {
             rec.listen(box(h, "low", 100, 100), true);
             // Answering false passes the same touch on, so "top" is logged first and "low" after
             // it.
             rec.listen(box(h, "top", 100, 100), false);
         },
         100,
         100,
         {"top:began", "low:began"}},
        {"no listener never stops a touch",
         [](auto& h, auto& rec) {
             rec.listen(box(h, "low", 100, 100), true);
             box(h, "plain", 100, 100);
         },
         100,
         100,
         {"low:began"}},
        {"hidden takes none",
         [](auto& h, auto& rec) {
             rec.listen(box(h, "low", 100, 100), true);
             auto top = box(h, "top", 100, 100);
             // Both boxes would claim, so "low" can be heard only because the hidden box above it
             // is passed over.
             top->isVisible = false;
             rec.listen(top, true);
         },
         100,
         100,
         {"low:began"}},
        {"alpha 0 takes none",
         [](auto& h, auto& rec) {
             rec.listen(box(h, "low", 100, 100), true);
             auto top = box(h, "top", 100, 100);
             // Exactly 0 takes the box out of hit-testing although isVisible is untouched; the
             // blocker case below shows that 0.01 does not.
             top->alpha = 0;
             rec.listen(top, true);
         },
         100,
         100,
         {"low:began"}},
        {"child of a hidden group takes none",
         [](auto& h, auto& rec) {
             rec.listen(box(h, "low", 100, 100), true);
             auto g = engine::Group::create();
             // Only the group is hidden. The child's own isVisible is left alone, so the hit test
             // has to respect the state of the parents too.
             g->isVisible = false;
             h.stage().insert(g);
             auto top = engine::Rect::create(100, 100, 100, 100);
             top->name = "top";
             g->insert(top);
             rec.listen(top, true);
         },
         100,
         100,
         {"low:began"}},
        {"outside the object",
         [](auto& h, auto& rec) { rec.listen(box(h, "a", 100, 100, 20), true); },
         120,
         100,
         {}},
        {"almost transparent still takes touches (the blocker)",
         [](auto& h, auto& rec) {
             rec.listen(box(h, "low", 100, 100), true);
             auto blocker = engine::Rect::create(-480, -320, 1440, 960);
             // With both anchors at 0, x and y name the top left corner, so the rect spans
             // -480..960 by -320..640 and lies over the touch at (100, 100).
             blocker->anchorX = blocker->anchorY = 0;
             blocker->alpha = 0.01f;
             blocker->name = "blocker";
             h.stage().insert(blocker);
             rec.listen(blocker, true);
         },
         100,
         100,
         {"blocker:began"}},
        {"group listener hears touches on its children",
         [](auto& h, auto& rec) {
             auto g = engine::Group::create();
             g->name = "group";
             h.stage().insert(g);
             auto child = engine::Rect::create(100, 100, 50, 50);
             child->name = "child";
             g->insert(child);
             // The group is registered before its child, yet the child is expected first: the
             // order follows the display tree, from the object hit up to its parent, and not the
             // order of registration.
             rec.listen(g, false);
             rec.listen(child, false);
         },
         100,
         100,
         {"child:began", "group:began"}},
    };
    for (const auto& c : cases) {
        // A new harness and recorder for each case, so no object, listener or log entry carries
        // over to the next.
        harness::Harness h;
        Recorder rec;
        c.setUp(h, rec);
        h.touchDown(0, c.x, c.y);
        h.frames(1);
        EXPECT_EQ(rec.log, c.expected) << c.what;
    }
}

TEST(HitTest, MaskedImageTakesTouchesOnlyWhereItsMaskShows) {
    struct Case {
        float x;
        bool maskHitTest;
        const char* expected;
    };
    // The image is 40x40 at (100, 100): x 80..120; the mask shows x 80..100.
    const Case cases[] = {
        {90, true, "piece:began"},    // opaque mask pixel
        {110, true, "low:began"},     // transparent mask pixel: goes through
        {110, false, "piece:began"},  // without masked hit-testing the rectangle counts
        {125, true, "low:began"},     // outside the image
    };
    harness::TempDir dir;
    // One colour over the whole picture, so a difference between the touched points can come only
    // from the mask or the image's bounds.
    harness::writeSolidPng(dir / "p.png", 40, 40, {0, 1, 0, 1});
    for (const auto& c : cases) {
        auto o = harness::headlessOptions();
        o.assetPaths = {dir.path()};
        harness::Harness h(o);
        Recorder rec;
        // Spans 0..200 on both axes, beneath every touched point, so a touch the piece lets
        // through always has a listener to land on.
        rec.listen(box(h, "low", 100, 100, 200), true);
        auto img = engine::Image::load(h.rt(), "p.png");
        img->name = "piece";
        img->x = img->y = 100;
        // The mask is as large as the image, so its column 0 sits at x 80. A touch at 90 falls on
        // column 10, which is opaque, and one at 110 on column 30, which is clear.
        img->setMask(halfMask());
        img->setMaskHitTest(c.maskHitTest);
        h.stage().insert(img);
        rec.listen(img, true);
        h.touchDown(0, c.x, 100);
        h.frames(1);
        EXPECT_EQ(rec.first(), c.expected) << c.x << " " << c.maskHitTest;
    }
}

TEST(Focus, HolderGetsEveryLaterPhaseWhereverTheFingerIs) {
    harness::Harness h;
    Recorder rec;
    auto piece = box(h, "piece", 100, 100, 40);
    auto other = box(h, "other", 300, 100, 100);
    rec.listen(other, true);
    // A listener of its own, since it must also take the focus while handling the began phase,
    // which Recorder does not do.
    auto c = piece->addTouchListener([&](const engine::TouchEvent& e) {
        rec.log.push_back(std::string("piece:") + engine::toString(e.phase));
        if (e.phase == TouchPhase::Began) h.rt().input().setFocus(piece, e.id);
        return true;
    });
    // The first point is the touch down and the next two are moves. (300, 100) lies on `other`,
    // which would claim, and (400, 300) on neither box, yet the piece hears them all.
    h.drag({{100, 100}, {300, 100}, {400, 300}});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"piece:began", "piece:moved", "piece:moved",
                                                 "piece:ended"}));
    // The focus ended with the touch: a new touch on `other` reaches it.
    rec.log.clear();
    h.tap(300, 100);
    EXPECT_EQ(rec.first(), "other:began");
}

TEST(Focus, AllTouchesFocusAndReleaseAndRemoval) {
    harness::Harness h;
    // Needed because touches 1 and 2 are down together; with multitouch off the second would be
    // ignored.
    h.rt().input().setMultitouch(true);
    Recorder rec;
    auto a = box(h, "a", 100, 100, 40);
    auto b = box(h, "b", 300, 100, 40);
    rec.listen(a, true);
    rec.listen(b, true);
    h.rt().input().setFocus(a);  // every touch
    // Touch 1 starts on `b` and touch 2 on empty stage, both outside the 80..120 span of `a`, so
    // only the focus can bring them there.
    h.touchDown(1, 300, 100);
    h.touchDown(2, 10, 10);
    h.frames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:began", "a:began"}));
    rec.log.clear();
    h.rt().input().releaseFocus();
    // The touch is still down, so after the release it goes back to hit-testing: `b` gets a moved
    // phase without ever having heard began.
    h.touchMove(1, 300, 100);
    h.frames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b:moved"}));
    // A removed focus holder no longer swallows touches.
    rec.log.clear();
    h.rt().input().setFocus(a, 1);
    // The local variable still refers to `a`, so it is leaving the stage, not being destroyed,
    // that ends its hold on touch 1.
    a->removeSelf();
    h.touchUp(1, 300, 100);
    h.frames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b:ended"}));
}

TEST(Multitouch, OffIgnoresASecondFingerOnDeliversBothWithIds) {
    for (bool on : {false, true}) {
        harness::Harness h;
        h.rt().input().setMultitouch(on);
        std::vector<std::pair<engine::TouchId, TouchPhase>> got;
        // Spans 0..480 by -80..400 and so covers every touch below; a phase missing from `got` was
        // not lost by missing the box.
        auto r = box(h, "r", 240, 160, 480);
        auto c = r->addTouchListener([&](const engine::TouchEvent& e) {
            got.push_back({e.id, e.phase});
            return true;
        });
        h.touchDown(1, 100, 100);
        h.touchDown(2, 300, 100);
        h.frames(1);
        // Finger 2 moves before finger 1, so the expected list also shows that events keep the
        // order in which they were sent and are not sorted by id.
        h.touchMove(2, 310, 100);
        h.touchMove(1, 110, 100);
        h.touchUp(1, 110, 100);
        h.touchUp(2, 310, 100);
        h.frames(1);
        using P = TouchPhase;
        if (on) {
            EXPECT_EQ(got, (decltype(got){{1, P::Began},
                                          {2, P::Began},
                                          {2, P::Moved},
                                          {1, P::Moved},
                                          {1, P::Ended},
                                          {2, P::Ended}}));
        } else {
            // With multitouch off, the second finger's down, move and up all vanish, while the
            // first finger's touch runs on undisturbed.
            EXPECT_EQ(got, (decltype(got){{1, P::Began}, {1, P::Moved}, {1, P::Ended}}));
        }
        // Once the first finger is up, a new finger is the first again.
        got.clear();
        h.tap(100, 100, 3);
        // One began and one ended.
        EXPECT_EQ(got.size(), 2u);
    }
}

TEST(Touch, CancelledReachesTheHolderAndEndsTheTouch) {
    harness::Harness h;
    Recorder rec;
    auto piece = box(h, "piece", 100, 100, 40);
    auto c = piece->addTouchListener([&](const engine::TouchEvent& e) {
        rec.log.push_back(engine::toString(e.phase));
        if (e.phase == TouchPhase::Began) h.rt().input().setFocus(piece);
        if (e.phase == TouchPhase::Cancelled) h.rt().input().releaseFocus();
        return true;
    });
    h.touchDown(0, 100, 100);
    h.frames(1);
    // Far outside the piece, so the cancelled phase reaches it through the focus and not by
    // hit-testing.
    h.touchCancel(0, 400, 300);
    h.frames(1);
    h.touchMove(0, 100, 100);  // the touch is over: nothing more
    h.frames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"began", "cancelled"}));
    // The listener took the focus for every touch and gave it back on cancelled, so none may
    // remain for touch 0.
    EXPECT_EQ(h.rt().input().focus(0), nullptr);
}

TEST(Touch, BlockedInputReachesOnlyFocusHolders) {
    harness::Harness h;
    Recorder rec;
    auto held = box(h, "held", 100, 100, 40);
    auto other = box(h, "other", 300, 100, 40);
    rec.listen(held, true);
    rec.listen(other, true);
    h.rt().input().setMultitouch(true);
    h.touchDown(1, 100, 100);
    h.frames(1);
    // The focus is taken before input is blocked, and only for touch 1, so touch 2 has no holder
    // to go to.
    h.rt().input().setFocus(held, 1);
    h.rt().input().setBlocked(true);
    h.touchDown(2, 300, 100);
    // Outside `held`, which hears the move through its focus alone. The log is not cleared, so
    // began from before the block is still in it.
    h.touchMove(1, 400, 200);
    h.frames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"held:began", "held:moved"}));
}

TEST(Keys, NewestListenerFirstUntilHandled) {
    harness::Harness h;
    std::vector<std::string> log;
    auto older = h.rt().input().addKeyListener([&](const engine::KeyEvent& e) {
        log.push_back("older:" + e.name);
        return true;
    });
    // Captured by reference, so changing it later alters the newer listener's answer without
    // registering it again.
    bool claim = false;
    auto newer = h.rt().input().addKeyListener([&](const engine::KeyEvent& e) {
        // Phases other than Down are claimed here without a log entry. The older listener logs
        // whatever phase reaches it, so passing them on could add a second line for the same
        // press.
        if (e.phase != engine::KeyPhase::Down) return true;
        log.push_back("newer:" + e.name);
        return claim;
    });
    h.back();
    EXPECT_EQ(log, (std::vector<std::string>{"newer:back", "older:back"}));
    log.clear();
    claim = true;
    h.back();
    EXPECT_EQ(log, (std::vector<std::string>{"newer:back"}));
}

}  // namespace
