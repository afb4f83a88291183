// The board's buttons when the platform takes a touch away: the focus goes,
// the alpha stays, and a press that could act on its release ends with it.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "engine/input/input.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;

// A back press that the platform cancels, then a finger that lands on empty
// board, slides onto the back button and lifts there. That finger never
// pressed the button: the scene must not leave.
TEST(CancelledPress, BackButtonKeepsItsAlphaAndALaterReleaseOverItDoesNotLeave) {
    BoardFixture f;
    auto back = f.h().find("backbutton");
    f.h().touchDown(0, 443, 295);
    f.h().frames(1);
    EXPECT_FLOAT_EQ(back->alpha, 0.5f);
    f.h().touchCancel(0, 443, 295);
    f.h().frames(1);
    EXPECT_FLOAT_EQ(back->alpha, 0.5f) << "a cancel changes no alpha";
    EXPECT_EQ(f.h().rt().input().focus(0), nullptr);

    f.audio().clearLog();
    f.h().touchDown(1, 400, 250);  // the board's empty right part: nothing takes it
    f.h().frames(1);
    f.h().touchMove(1, 443, 295);
    f.h().frames(1);
    f.h().touchUp(1, 443, 295);
    f.h().frames(10);
    EXPECT_FALSE(f.scene().leaving());
    EXPECT_TRUE(f.changes().empty());
    EXPECT_TRUE(f.played().empty());

    // A real press and release still leaves.
    f.h().tap(443, 295);
    EXPECT_TRUE(f.scene().leaving());
}

// The siren button acts on its press and does nothing on its release: a
// cancel leaves it dimmed and pressed, and plays or stops nothing.
TEST(CancelledPress, SirenButtonOnlyLetsGoOfTheFocus) {
    BoardFixture f;
    f.solve();
    f.h().frames(20);
    auto siren = f.h().find("sirenbutton");
    f.h().touchDown(4, 443, 30);
    f.h().frames(1);
    EXPECT_FLOAT_EQ(siren->alpha, 0.5f);
    EXPECT_EQ(f.h().rt().input().focus(4).get(), siren.get());
    EXPECT_EQ(f.h().rt().input().focus(5), nullptr) << "the focus of its own touch only";
    f.audio().clearLog();
    f.h().touchCancel(4, 443, 30);
    f.h().frames(1);
    EXPECT_FLOAT_EQ(siren->alpha, 0.5f);
    EXPECT_EQ(f.h().rt().input().focus(4), nullptr);
    EXPECT_TRUE(f.audio().log().empty());
}

}  // namespace
