// The title's carousel: tap against drag, its bounds, the background's faster drag, and the
// position kept across a visit to a puzzle.
#include "game/menu/carousel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "menu_fixture.h"

namespace {

using menutest::bootToTitle;
using menutest::object;
using menutest::thumbX;

constexpr float kThumbY = 161;

// Press on thumbnail 2 and release `dx`, `dy` away from the press, with one move in between.
void pressAndRelease(harness::BootedApp& app, float dx, float dy) {
    const float x = thumbX(app, 2);
    app.touchDown(0, x, kThumbY);
    app.frames(1);
    app.touchMove(0, x + dx, kThumbY + dy);
    app.frames(1);
    app.touchUp(0, x + dx, kThumbY + dy);
    app.frames(1);
}

struct TapCase {
    const char* what;
    float dx, dy;
    bool opens;
};

class ThumbnailTap : public testing::TestWithParam<TapCase> {};

TEST_P(ThumbnailTap, OpensItsPuzzleOnlyWhenTheFingerMovedLessThanTenPoints) {
    const TapCase& c = GetParam();
    auto app = bootToTitle();
    pressAndRelease(*app, c.dx, c.dy);
    EXPECT_EQ(object(*app, "thumbnail2").alpha, c.opens ? 0.5f : 1.f);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), c.opens ? "puzzle2" : "title");
}

INSTANTIATE_TEST_SUITE_P(
    Carousel, ThumbnailTap,
    testing::Values(TapCase{"still", 0, 0, true}, TapCase{"9.5 left", -9.5f, 0, true},
                    TapCase{"9.5 right", 9.5f, 0, true}, TapCase{"10 left", -10, 0, false},
                    TapCase{"10 right", 10, 0, false}, TapCase{"vertical swipe", 0, 60, true}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Carousel, ADragBegunOnAThumbnailMovesEveryThumbnailWithTheFinger) {
    auto app = bootToTitle();
    ASSERT_EQ(thumbX(*app, 1), 100);
    // From the start place only a leftward step moves.
    app->drag({{thumbX(*app, 1), kThumbY}, {thumbX(*app, 1) + 30, kThumbY}});
    EXPECT_EQ(thumbX(*app, 1), 100);
    app->drag({{100, kThumbY}, {80, kThumbY}, {40, kThumbY}});
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(thumbX(*app, n), 40 + 200 * (n - 1)) << n;
}

TEST(Carousel, AStepPastALimitIsDroppedWholeAndASmallerOneStillMoves) {
    auto app = bootToTitle();
    auto& first = object(*app, "thumbnail1");
    // Walk left in steps of 100 until the next one would reach the left limit.
    float x = 300;
    app->touchDown(0, x, kThumbY);
    app->frames(1);
    while (first.x - 100 > menu::carousel::kLeftLimit) {
        x -= 100;
        app->touchMove(0, x, kThumbY);
        app->frames(1);
    }
    const float before = first.x;  // -1800: a step of 100 would land beyond -1815
    ASSERT_EQ(before, -1800);
    x -= 100;
    app->touchMove(0, x, kThumbY);
    app->frames(1);
    EXPECT_EQ(first.x, before) << "the step past the limit is dropped, not clamped";
    x -= 14;  // the finger's step from its last place is 14: -1814 is inside
    app->touchMove(0, x, kThumbY);
    app->frames(1);
    EXPECT_EQ(first.x, before - 14);
    app->touchUp(0, x, kThumbY);
    app->frames(1);
    EXPECT_GT(thumbX(*app, 12), 385);
}

TEST(Carousel, TheBackgroundDragsFasterAndLosesEachFramesFirstMove) {
    auto app = bootToTitle();
    // Above the thumbnails: only the background is there.
    const float y = 40;
    app->touchDown(0, 300, y);
    app->frames(1);
    // The press's anchor ended with its frame: of two moves in the next frame the first only
    // re-anchors and the second moves 1.25 times the finger's step.
    app->touchMove(0, 290, y);
    app->touchMove(0, 280, y);
    app->frames(1);
    EXPECT_FLOAT_EQ(thumbX(*app, 1), 100 - 12.5f);
    app->touchMove(0, 270, y);  // alone in its frame: moves nothing
    app->frames(1);
    EXPECT_FLOAT_EQ(thumbX(*app, 1), 100 - 12.5f);
    app->touchMove(0, 260, y);
    app->touchMove(0, 240, y);
    app->frames(1);
    EXPECT_FLOAT_EQ(thumbX(*app, 1), 100 - 12.5f - 25);
    EXPECT_FLOAT_EQ(thumbX(*app, 12), thumbX(*app, 1) + 2200);
    app->touchUp(0, 240, y);
    app->frames(1);
}

// The background takes no focus: its touch reaches whatever lies under the finger, which
// lets it pass on, so a drag that crosses the thumbnails keeps moving the carousel and one that
// ends on a thumbnail opens nothing. The title takes one finger at a time.
TEST(Carousel, TheBackgroundTakesNoFocusAndItsDragCrossesTheThumbnails) {
    auto app = bootToTitle();
    EXPECT_FALSE(app->rt().input().multitouch());
    app->touchDown(0, 300, 40);
    app->frames(1);
    EXPECT_EQ(app->rt().input().focus(0), nullptr);
    app->touchMove(0, 300, kThumbY);  // down onto thumbnail 2 (at 300): re-anchors only
    app->frames(1);
    app->touchMove(0, 290, kThumbY);
    app->touchMove(0, 270, kThumbY);
    app->frames(1);
    EXPECT_FLOAT_EQ(thumbX(*app, 1), 100 - 25.f);
    EXPECT_EQ(object(*app, "thumbnail2").alpha, 1) << "crossed, not pressed";
    app->touchUp(0, 270, kThumbY);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "title");
}

// A press the platform cancels lets go of the focus and leaves the thumbnail dimmed. Its press
// ends all the same: a later finger that comes from the background and lifts over the
// thumbnail, near where the cancelled press began, opens nothing.
TEST(Carousel, ACancelledThumbnailPressStaysDimmedAndALaterReleaseOverItOpensNothing) {
    auto app = bootToTitle();
    const float x = thumbX(*app, 2);
    app->touchDown(0, x, kThumbY);
    app->frames(1);
    app->touchCancel(0, x, kThumbY);
    app->frames(1);
    EXPECT_EQ(object(*app, "thumbnail2").alpha, 0.5f);
    EXPECT_EQ(app->rt().input().focus(0), nullptr);
    app->touchDown(1, x, 40);  // the background above it
    app->frames(1);
    app->touchMove(1, x, kThumbY);  // straight down: the carousel does not move
    app->frames(1);
    app->touchUp(1, x, kThumbY);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "title");
    EXPECT_EQ(thumbX(*app, 2), x);
    // A real tap still opens it.
    app->tap(x, kThumbY);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "puzzle2");
}

struct PlaceCase {
    const char* what;
    engine::storage::Value stored;
    float shown;
};

class StoredPlace : public testing::TestWithParam<PlaceCase> {};

// "puzzleplace" is written at every launch; a damaged box, or another writer, can still leave
// anything there before the title is built.
TEST_P(StoredPlace, TheCarouselStartsInsideItsLimits) {
    const PlaceCase& c = GetParam();
    harness::BootOptions options;
    auto app = harness::bootApp(options);
    // Start-up has written its defaults; the title is built at the hand-over, later.
    app->app().settings().store("puzzleplace", c.stored);
    app->toTitle();
    EXPECT_FLOAT_EQ(thumbX(*app, 1), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Carousel, StoredPlace,
                         testing::Values(PlaceCase{"inside", -640.0, -640},
                                         PlaceCase{"start", 100.0, 100},
                                         PlaceCase{"right of the limit", 500.0, 100},
                                         PlaceCase{"on the left limit", -1815.0, -1814},
                                         PlaceCase{"far left", -99999.0, -1814},
                                         PlaceCase{"text", "abc", 100},
                                         PlaceCase{"boolean", true, 100}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(Carousel, KeepsItsPlaceAcrossAVisitToAPuzzle) {
    auto app = bootToTitle();
    app->drag({{300, kThumbY},
               {200, kThumbY},
               {0, kThumbY},
               {-200, kThumbY},
               {-400, kThumbY},
               {-700, kThumbY}});
    const float place = thumbX(*app, 1);
    ASSERT_LT(place, 100);
    // Thumbnail 7 now stands on screen; a tap on it stores the place and opens its puzzle.
    const float x7 = thumbX(*app, 7);
    ASSERT_GT(x7, 0);
    ASSERT_LT(x7, 480);
    app->tap(x7, kThumbY);
    EXPECT_EQ(app->app().settings().number("puzzleplace"), place);
    app->frames(2);
    EXPECT_FALSE(app->app().scenes().isChangingScene()) << "the change waits 100 ms";
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "puzzle7");
    app->back();
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "title");
    EXPECT_EQ(thumbX(*app, 1), place);
    EXPECT_EQ(thumbX(*app, 7), x7);
}

}  // namespace
