// Memory touched ahead for a scene's pixel buffers: each block goes to the one SDL allocation of
// its size, nothing else takes it, and what is not taken is freed (the sanitizer build checks
// for leaks).
#include "engine/display/warm_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/display/texture.h"

namespace {

constexpr std::size_t kBig = 2048 * 1024 * 4;  // 8 MiB: enough in all to be touched ahead
static_assert(kBig >= engine::WarmPixels::kLeastInAll);

TEST(WarmPixels, EachBlockGoesToTheNextSurfaceOfItsSize) {
    ASSERT_TRUE(engine::WarmPixels::available()) << "SDL allocated before ours were installed";
    struct Case {
        const char* what;
        int width, height;  // the surface made while the blocks below wait
        std::size_t waitingAfter;
    };
    const Case cases[] = {
        {"the first block's size", 300, 200, 3},      {"the second block's size", 64, 512, 3},
        {"one row more than the first", 300, 201, 4}, {"smaller than the first", 200, 200, 4},
        {"too small to be looked up", 100, 100, 4},
    };
    for (const Case& c : cases) {
        const engine::WarmPixels warm({300 * 200 * 4, 64 * 512 * 4, 100 * 100 * 4, kBig});
        EXPECT_EQ(warm.waiting(), 4u);
        engine::SurfacePtr s(engine::makeArgbSurface(c.width, c.height));
        EXPECT_EQ(warm.waiting(), c.waitingAfter) << c.what;
        // SDL clears and frees the block as it would its own memory.
        const auto* px = static_cast<const std::uint32_t*>(s->pixels);
        EXPECT_EQ(px[0] | px[c.width * c.height - 1], 0u) << c.what;
    }
}

TEST(WarmPixels, TwoAtOnceEachFreeOnlyTheirOwn) {
    auto first =
        std::make_unique<engine::WarmPixels>(std::vector<std::size_t>{256 * 256 * 4, kBig});
    const engine::WarmPixels second({256 * 256 * 4, kBig});
    first.reset();
    EXPECT_EQ(second.waiting(), 2u);
    engine::SurfacePtr s(engine::makeArgbSurface(256, 256));
    EXPECT_EQ(second.waiting(), 1u);
}

// A few small buffers are touched as fast by the thread that makes them: nothing is done ahead
// for them. What counts is all the buffers together, not the biggest one.
TEST(WarmPixels, LessThanTheLeastWorthItInAllIsLeftAlone) {
    constexpr std::size_t kLeast = engine::WarmPixels::kLeastInAll, kSmall = 300 * 200 * 4;
    EXPECT_EQ(engine::WarmPixels({kSmall, kLeast - kSmall - 1}).waiting(), 0u);
    EXPECT_EQ(engine::WarmPixels({kSmall, kLeast - kSmall}).waiting(), 2u);
}

}  // namespace
