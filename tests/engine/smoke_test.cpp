// A headless runtime boots, draws a rectangle and reads it back.
#include <gtest/gtest.h>

#include "engine/display/rect.h"
#include "support/harness.h"

TEST(EngineSmoke, BootsDrawsAndReadsBack) {
    harness::Harness h;
    auto r = engine::Rect::create(240, 160, 100, 100);
    r->fill = {1, 0, 0, 1};
    h.stage().insert(r);
    h.frames(1);
    EXPECT_TRUE(harness::near(h.pixel(240, 160), {1, 0, 0, 1}));
    EXPECT_TRUE(harness::near(h.pixel(10, 10), {0, 0, 0, 1}));
}
