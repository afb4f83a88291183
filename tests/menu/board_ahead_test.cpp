// The title stands before a puzzle is asked for: its frames that draw nothing decode ahead what
// every puzzle's board needs at once, so a first visit finds it ready.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/mask.h"
#include "game/scenes/scene_manager.h"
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
        // Shown one pixel to a pixel, its draws take the runs as they are.
        app->frames(3);
        EXPECT_FALSE(frame->hasTexture()) << c.count;
        EXPECT_TRUE(frame->holdsPacked()) << c.count << ": drawn from its runs";
        EXPECT_NE(frame->drawnRuns(), nullptr) << c.count;
    }
}

}  // namespace

// A thumbnail's tap asks for its puzzle three frames later; the tap's frame readies the board's
// frame and the count's outline from the runs decoded ahead. Shown one pixel to a pixel, they
// are drawn from those runs and need no texture, at the tap or after. Broken off (another scene
// comes first), what was readied goes with the title and the runs are still there for the next
// visit.
TEST(BoardAhead, ATappedPuzzleFindsTheBoardsFrameAndOutlineFilledAtTheTap) {
    for (const bool entered : {true, false}) {
        harness::BootOptions options;
        auto app = harness::bootApp(std::move(options));
        app->toTitle();
        menutest::standUntilWorkAheadDone(*app);
        auto& cache = app->rt().images();
        for (const char* file : {"puzzleback2.png", "9outline.png"})
            ASSERT_TRUE(cache.load(file, true)->holdsPacked()) << file;

        app->tap(menutest::thumbX(*app, 1), 161);
        ASSERT_EQ(app->app().scenes().getCurrScene(), "title") << "not asked for yet";
        std::weak_ptr<engine::ImageData> frame = cache.load("puzzleback2.png", true);
        std::weak_ptr<engine::ImageData> outline = cache.load("9outline.png", true);
        const engine::PixelRuns* held[2] = {nullptr, nullptr};
        int i = 0;
        for (const auto& made : {frame.lock(), outline.lock()}) {
            ASSERT_NE(made, nullptr) << "held from the tap on " << i;
            EXPECT_FALSE(made->hasTexture()) << entered << " " << i;
            held[i++] = made->drawnRuns().get();
            EXPECT_NE(held[i - 1], nullptr) << entered << " " << i;
        }

        if (entered) {
            EXPECT_EQ(menutest::sceneAfterLeaving(*app, 10), "puzzle1");
            i = 0;
            for (const char* name : {"boardframe", "outlineimage"}) {
                auto image = app->find(name);
                ASSERT_NE(image, nullptr) << name;
                const auto& data = static_cast<engine::Image&>(*image).data();
                EXPECT_FALSE(data->hasTexture()) << name;
                EXPECT_EQ(data->drawnRuns().get(), held[i++])
                    << name << ": the runs readied at the tap";
            }
        } else {
            app->enter("credits2");
            app->frames(30);  // the title is unloaded a cross-fade after it was left
            EXPECT_TRUE(frame.expired());
            EXPECT_TRUE(outline.expired());
            for (const char* file : {"puzzleback2.png", "9outline.png"})
                EXPECT_TRUE(cache.load(file, true)->holdsPacked()) << file;
        }
    }
}
