// The menu screens as drawn: each shows its own picture, the language changes the title's
// labels, and the panel and the parents' page replace what was there. Set
// PELLIMORE_SCREENSHOTS to also write each screen as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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

// The title is where every visit returns to: its pictures stay with the run, so coming back
// decodes none of them again and shows the same picture as the first time. (The settings
// panel's pictures, hidden until it opens, are decoded ahead in idle frames once it has come.)
TEST(MenuScreens, TheTitleComesBackWithoutDecodingItsPicturesAgain) {
    auto app = menutest::bootToTitle();
    app->frames(25);
    const std::uint64_t title = app->frameHash();
    for (const char* scene : {"puzzle1", "credits2", "puzzle7"}) {
        app->enter(scene);
        app->frames(25);
        const std::size_t before = app->rt().images().decodeCount();
        app->enter("title");
        EXPECT_EQ(app->rt().images().decodeCount(), before) << "back from " << scene;
        app->frames(25);
        EXPECT_EQ(app->frameHash(), title) << "back from " << scene;
    }
}

}  // namespace
