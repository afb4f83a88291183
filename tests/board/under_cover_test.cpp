// What the finished puzzle's cover hides for good: the faint picture (whose pixels are the
// pieces' too) stays in the scene as it was built, holds no pixels through the reward scene, and
// is decoded again only by a frame that finds it uncovered.
#include <gtest/gtest.h>

#include <chrono>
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

TEST(UnderTheCover, TheFaintPictureGoesAndComesBackOnlyWhereItShows) {
    struct Case {
        int puzzle, scale;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{11, 2}}) {
        SCOPED_TRACE("puzzle " + std::to_string(c.puzzle) + " @" + std::to_string(c.scale) + "x");
        std::uint64_t uncovered = 0;
        for (const bool decodedBefore : {true, false}) {
            SCOPED_TRACE(decodedBefore ? "decoded before the cover goes" : "left to the frame");
            auto a = harness::playedThrough(c.puzzle, c.scale);
            auto letGo = [&] { return picture(*a, "helppicture").waitsForPixels(); };
            // Let go in the time the reward's frames leave; each of them draws, so this stands on
            // the least that time gives (one picture let go), not on the machine's speed.
            for (int guard = 0; guard < 300 && !letGo(); ++guard) {
                a->frames(1);
                (void)a->rt().images().decodeNextAhead(std::chrono::steady_clock::now());
            }
            ASSERT_TRUE(letGo());
            a->frames(30);
            EXPECT_TRUE(a->find("helppicture")->isVisible) << "the scene keeps showing it";
            EXPECT_TRUE(a->find("boardback")->isVisible);
            EXPECT_TRUE(letGo()) << "the cover hides it whole";
            if (decodedBefore) (void)picture(*a, "helppicture").surface();
            a->find("cover")->isVisible = false;
            a->frames(1);
            EXPECT_TRUE(picture(*a, "helppicture").hasTexture());
            if (decodedBefore)
                uncovered = a->frameHash();
            else
                EXPECT_EQ(a->frameHash(), uncovered) << "decoded by the frame that shows it";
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
