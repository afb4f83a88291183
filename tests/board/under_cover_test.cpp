// What the finished puzzle's cover hides for good: the backdrop and the faint picture (whose
// pixels are the pieces' too) hold no pixels through the reward scene, and nothing of them
// shows there: a reward with both shown again is the same picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

const engine::ImageData& picture(harness::BootedApp& a, const std::string& name) {
    auto image = std::dynamic_pointer_cast<engine::Image>(a.find(name));
    EXPECT_TRUE(image) << name;
    return *image->data();
}

TEST(UnderTheCover, TheBackdropAndThePictureGoAndNothingOfThemShows) {
    struct Case {
        int puzzle, scale;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{11, 2}}) {
        SCOPED_TRACE("puzzle " + std::to_string(c.puzzle) + " @" + std::to_string(c.scale) + "x");
        std::uint64_t hidden = 0;
        for (const bool shownAgain : {false, true}) {
            auto a = harness::playedThrough(c.puzzle, c.scale);
            ASSERT_TRUE(a->find("boardback") && a->find("helppicture"));
            EXPECT_FALSE(a->find("boardback")->isVisible);
            EXPECT_FALSE(a->find("helppicture")->isVisible);
            EXPECT_TRUE(picture(*a, "boardback").waitsForPixels());
            EXPECT_TRUE(picture(*a, "helppicture").waitsForPixels());
            if (shownAgain) {
                a->find("boardback")->isVisible = true;
                a->find("helppicture")->isVisible = true;
            }
            a->frames(30);
            if (!shownAgain) {
                hidden = a->frameHash();
                continue;
            }
            EXPECT_TRUE(picture(*a, "boardback").hasTexture()) << "drawn again";
            EXPECT_EQ(a->frameHash(), hidden) << "the cover hides them whole";
        }
    }
}

// The cover is decoded ahead while the puzzle is played only where the title's pictures rest
// (at "@4x") and leave it their room; elsewhere the completion decodes it, once the pieces'
// copies are gone.
TEST(UnderTheCover, TheCoverIsDecodedAheadWhereTheTitleRests) {
    for (const int scale : {1, 4}) {
        SCOPED_TRACE("@" + std::to_string(scale) + "x");
        harness::BootOptions o;
        o.runtime = harness::headlessOptions(480 * scale, 320 * scale);
        auto a = harness::bootApp(std::move(o));
        a->toTitle();
        a->enter("puzzle1");
        bool ahead = false;
        harness::solveOnScreen(*a, 9, [&] {
            // The last piece held over its place until what is queued ahead is done.
            for (int guard = 0; guard < 600 && a->rt().images().aheadCount() > 0; ++guard)
                a->frames(1);
            ahead = picture(*a, "cover").hasTexture();
        });
        EXPECT_EQ(ahead, scale == 4);
        a->frames(1);
        EXPECT_TRUE(picture(*a, "cover").hasTexture());
    }
}

}  // namespace
