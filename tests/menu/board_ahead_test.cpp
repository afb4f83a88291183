// The title stands before a puzzle is asked for: its frames that draw nothing decode ahead what
// every puzzle's board needs at once, so a first visit finds it ready.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/mask.h"
#include "menu_fixture.h"

namespace {

// The masks of a count at the 480 x 320 window's resolution ("@2x").
std::string maskFile(int count, int piece) {
    return std::to_string(count) + "p" + std::to_string(piece) + "@2x.png";
}

TEST(BoardAhead, TheTitleDecodesTheStoredCountsMasksAndTheBoardsFrame) {
    struct Case {
        int stored;  // 0: none stored, the default count
        int count;
    };
    for (const Case c : {Case{0, 9}, Case{24, 24}}) {
        harness::BootOptions options;
        auto app = harness::bootApp(std::move(options));
        if (c.stored) app->app().settings().store("numberofpieces", double(c.stored));
        app->toTitle();
        menutest::standUntilWorkAheadDone(*app);
        auto& cache = app->rt().images();
        for (int k = 1; k <= c.count; ++k)
            EXPECT_NE(cache.cachedMask(maskFile(c.count, k)), nullptr) << c.count << " " << k;
        EXPECT_EQ(cache.cachedMask(maskFile(c.count == 9 ? 12 : 9, 1)), nullptr)
            << "only the stored count";
        const auto frame = cache.load("puzzleback2.png", true);
        EXPECT_TRUE(frame->holdsPacked()) << c.count;

        app->enter("puzzle1");
        for (int k = 1; k <= c.count; ++k) {
            auto piece = app->find("piece" + std::to_string(k));
            ASSERT_NE(piece, nullptr) << k;
            EXPECT_EQ(static_cast<engine::Image&>(*piece).mask(),
                      cache.cachedMask(maskFile(c.count, k)))
                << c.count << " " << k;
        }
        auto boardframe = app->find("boardframe");
        ASSERT_NE(boardframe, nullptr);
        EXPECT_EQ(static_cast<engine::Image&>(*boardframe).data(), frame);
        EXPECT_TRUE(frame->hasTexture());
        EXPECT_FALSE(frame->holdsPacked()) << "unpacked by the puzzle's set-up";
    }
}

}  // namespace
