// The window backend (here on SDL's dummy video driver, with the software
// renderer): a resized window keeps its content letterboxed.
#include <gtest/gtest.h>

#include "engine/display/rect.h"
#include "engine/platform/sdl_backend.h"
#include "support/harness.h"

namespace {

TEST(WindowBackend, ResizedWindowStaysLetterboxed) {
    engine::RuntimeOptions o;
    o.backend = engine::BackendKind::Window;
    o.windowWidth = 480;
    o.windowHeight = 320;
    o.readAssetEnv = false;
    auto rt = engine::Runtime::create(o);
    auto* window = dynamic_cast<engine::SdlBackend*>(&rt->backend());
    ASSERT_NE(window, nullptr);
    auto r = engine::Rect::create(240, 160, 480, 320);
    r->fill = {0, 1, 0, 1};
    rt->stage().insert(r);
    rt->step();
    EXPECT_FLOAT_EQ(rt->display().letterbox().scale, 1);

    SDL_SetWindowSize(window->window(), 1024, 768);
    rt->step();
    EXPECT_EQ(rt->display().windowWidth(), 1024);
    EXPECT_FLOAT_EQ(rt->display().letterbox().scale, 1024 / 480.0f);
    EXPECT_NEAR(rt->display().screenOriginY(), -20, 1e-3);
    // The content fills the middle band; the margins above and below stay black.
    const engine::Color mid = rt->backend().readPixel(512, 384);
    const engine::Color margin = rt->backend().readPixel(512, 20);
    EXPECT_TRUE(harness::near(mid, {0, 1, 0, 1})) << mid.g;
    EXPECT_TRUE(harness::near(margin, {0, 0, 0, 1})) << margin.g;
    // A click in the window maps through the letterbox.
    const engine::Point p = rt->display().windowToContent(512, 384);
    EXPECT_NEAR(p.x, 240, 1e-3);
    EXPECT_NEAR(p.y, 160, 1e-3);
}

}  // namespace
