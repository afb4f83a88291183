// The menu screens as drawn: each shows its own picture, the language changes the title's
// labels, and the panel and the parents' page replace what was there. Set
// PELLIMORE_SCREENSHOTS to also write each screen as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "engine/display/image_cache.h"
#include "menu_fixture.h"

namespace {

struct Screen {
    const char* file;
    std::string language;
    std::function<void(harness::BootedApp&)> reach;
};

std::uint64_t draw(const Screen& s) {
    auto app = menutest::bootToTitle({.language = s.language});
    if (s.reach) s.reach(*app);
    app->frames(25);  // every fade has ended
    if (const auto dir = harness::screenshotFolder()) app->screenshot(*dir / s.file);
    return app->frameHash();
}

TEST(MenuScreens, EachScreenAndLanguageDrawsItsOwnPicture) {
    const std::vector<Screen> screens = {
        {"title-en.png", "en", nullptr},
        {"title-ja.png", "ja", nullptr},
        {"title-ar.png", "ar", nullptr},
        {"settings-en.png", "en", [](harness::BootedApp& a) { a.tap(35, 270); }},
        {"parents-en.png", "en", [](harness::BootedApp& a) { a.enter("credits2"); }},
        {"parents-ru.png", "ru", [](harness::BootedApp& a) { a.enter("credits2"); }},
    };
    std::vector<std::uint64_t> hashes;
    for (const auto& s : screens) hashes.push_back(draw(s));
    for (size_t i = 0; i < hashes.size(); ++i)
        for (size_t j = i + 1; j < hashes.size(); ++j)
            EXPECT_NE(hashes[i], hashes[j]) << screens[i].file << " and " << screens[j].file;
    // Drawing is deterministic: the same screen twice is the same picture.
    EXPECT_EQ(draw(screens[0]), hashes[0]);
}

// The title is where every visit returns to: its pictures stay with the run and come back the
// same. Coming back from the parents' page, or from a puzzle below "@4x", decodes none of them
// again. At "@4x" a puzzle lets them rest while it is played and, once left by the back key, has
// them decoded ahead again before the title is built.
TEST(MenuScreens, TheTitleComesBackWithoutDecodingItsPicturesAgain) {
    for (const int scale : {1, 4}) {
        SCOPED_TRACE("@" + std::to_string(scale) + "x");
        harness::BootOptions options;
        options.runtime = harness::headlessOptions(480 * scale, 320 * scale);
        auto app = harness::bootApp(std::move(options));
        app->toTitle();
        app->frames(25);
        const std::uint64_t title = app->frameHash();
        auto& cache = app->rt().images();
        auto titlepage = [&] { return cache.load("titlepage.jpg", true); };
        for (const char* scene : {"puzzle1", "credits2", "puzzle7"}) {
            const bool puzzle = std::string_view(scene).starts_with("puzzle");
            const bool rests = puzzle && scale == 4;
            app->enter(scene);
            app->frames(25);
            EXPECT_EQ(titlepage()->waitsForPixels(), rests) << "rests in " << scene;
            std::size_t before = cache.decodeCount();
            if (puzzle) {
                // At the least a slice of rows a frame: the cap only turns a hang into a failure.
                for (int guard = 0; guard < 5000 && cache.aheadCount() > 0; ++guard)
                    app->frames(1);
                ASSERT_EQ(cache.aheadCount(), 0u) << "the puzzle's own pictures are decoded";
                before = cache.decodeCount();
                app->back();
                app->frames(1);
                EXPECT_FALSE(app->app().scenes().isChangingScene()) << "in the leave delay";
                if (rests) {
                    EXPECT_TRUE(titlepage()->hasTexture() || cache.aheadCount() > 0)
                        << "decoded ahead again from the back key on";
                }
                for (int guard = 0; guard < 30 && !app->app().scenes().isChangingScene(); ++guard)
                    app->frames(1);
                app->settle();
            } else {
                app->enter("title");
            }
            if (!rests) {
                EXPECT_EQ(cache.decodeCount(), before) << "back from " << scene;
            }
            app->frames(25);
            EXPECT_EQ(app->frameHash(), title) << "back from " << scene;
        }
    }
}

}  // namespace
