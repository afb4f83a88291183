// Work queued for the frames that draw nothing moves on in every such frame, however late it
// is: on a slow machine the frame's idle time can be spent before a worker gets its turn, and
// that worker must still do one piece of its work, or it never ends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/display/masks_ahead.h"
#include "engine/display/text.h"
#include "support/harness.h"

namespace {

struct Worker {
    const char* what;
    int pieces;  // the steps its queue takes, one a frame at the least
    std::function<void(engine::Runtime&)> queue;
    std::function<bool(engine::Runtime&)> done;
};

TEST(IdleFrames, EachWorkerDoesAPieceAFrameWhenTheTimeIsSpent) {
    const Worker workers[] = {
        {"texts laid out ahead", 4,  // the font system, then three layouts
         [](engine::Runtime& rt) {
             for (const char* words : {"one", "two", "three"}) {
                 engine::TextStyle style;
                 style.font = "Print";
                 style.size = 20;
                 engine::prepareText(rt, words, style);
             }
         },
         [](engine::Runtime& rt) { return engine::preparedTextCount(rt) == 3; }},
        {"masks decoded ahead", 2 * 3,  // two masks of three 32-row slices each
         [](engine::Runtime& rt) {
             engine::decodeMasksAhead(rt, {"m1.png", "m2.png"});
         },
         [](engine::Runtime& rt) { return engine::masksAheadPending(rt) == 0; }},
    };
    for (const Worker& w : workers) {
        SCOPED_TRACE(w.what);
        harness::TempDir dir;
        for (const char* mask : {"m1.png", "m2.png"})
            harness::writeSolidPng(dir / mask, 20, 96, {1, 1, 1, 1});
        auto o = harness::headlessOptions();
        o.assetPaths = {dir.path()};
        o.readAssetEnv = false;
        harness::Harness h(o);
        h.frames(1);  // the stage's first frame draws; those after it draw nothing
        // Added before the worker's own, this hook spends each idle frame's time.
        const engine::Connection slow = h.rt().addFrameHook(engine::FramePhase::Idle, [&h] {
            while (std::chrono::steady_clock::now() < h.rt().idleDeadline()) {
            }
        });
        w.queue(h.rt());
        h.frames(w.pieces - 1);
        EXPECT_FALSE(w.done(h.rt())) << "one piece a frame, not more";
        h.frames(1);
        EXPECT_TRUE(w.done(h.rt()));
    }
}

}  // namespace
