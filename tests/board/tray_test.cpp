// The tray in the scene: the deal, the refill after a snap, the shuffle
// button and its fade, and the layer order the set-up leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;

std::map<int, std::pair<double, double>> homes(BoardFixture& f) {
    std::map<int, std::pair<double, double>> out;
    for (int k : f.trayPieces())
        out[k] = {f.scene().pieceState(k).home.x, f.scene().pieceState(k).home.y};
    return out;
}

class TrayByCount : public testing::TestWithParam<int> {};

TEST_P(TrayByCount, RefillsWhileTwelveRemainAndShufflesWhileMoreThanTwelve) {
    const int n = GetParam();
    BoardOptions o;
    o.pieces = n;
    BoardFixture f(std::move(o));
    auto button = f.h().find("randomizebutton");
    ASSERT_TRUE(button);
    EXPECT_FLOAT_EQ(button->alpha, n < 13 ? 0.0f : 1.0f);

    // A shuffle: with 9 or 12 pieces the button takes no touch at all.
    auto before = homes(f);
    f.audio().clearLog();
    f.h().tap(43, 306);
    const auto played = f.played();
    EXPECT_EQ(played.size(), n < 13 ? 0u : 1u);
    if (n >= 13) {
        EXPECT_EQ(played.front(), "button.wav");
        EXPECT_NE(homes(f), before) << "a fresh deal";
        EXPECT_EQ(f.trayPieces().size(), 12u);
        for (int k = 1; k <= n; ++k) {
            const auto& p = f.scene().pieceState(k);
            if (p.picked) continue;
            EXPECT_FALSE(f.scene().pieceImage(k)->isVisible);
            EXPECT_EQ(f.scene().pieceImage(k)->x, 0);
        }
    }

    // Snap pieces one by one: the freed slot is refilled at once while 12 or
    // more remain; the fade starts when fewer than 13 are left.
    for (int snap = 1; snap <= n - 11 && snap <= n; ++snap) {
        const int k = f.trayPieces().front();
        const auto freed = f.scene().pieceState(k).home;
        f.h().frames(20);
        f.dragPiece(k, f.target(k));
        ASSERT_TRUE(f.scene().pieceState(k).placed);
        int inSlot = 0;
        for (int j : f.trayPieces())
            if (f.scene().pieceState(j).home.x == freed.x &&
                f.scene().pieceState(j).home.y == freed.y)
                inSlot = j;
        EXPECT_EQ(inSlot != 0, snap <= n - 12) << "snap " << snap;
        if (inSlot) {
            EXPECT_FLOAT_EQ(f.scene().pieceImage(inSlot)->x, float(freed.x));
            EXPECT_TRUE(f.scene().pieceImage(inSlot)->isVisible);
        }
    }
    if (n >= 13) {
        // Faded out after 400 ms; from then on it takes no touch.
        f.h().frames(14);
        EXPECT_FLOAT_EQ(button->alpha, 0.0f);
        f.audio().clearLog();
        f.h().tap(43, 306);
        EXPECT_TRUE(f.played().empty());
        EXPECT_FLOAT_EQ(button->alpha, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, TrayByCount, testing::Values(9, 12, 16, 20, 24));

TEST(TrayScene, APressDuringTheFadeDealsNothingAndTheButtonStaysFaded) {
    BoardOptions o;
    o.pieces = 16;
    BoardFixture f(std::move(o));
    for (int i = 0; i < 4; ++i) {
        const int k = f.trayPieces().front();
        f.h().frames(20);
        f.dragPiece(k, f.target(k));
    }
    // The fade began at the fourth snap; press while it runs.
    auto button = f.h().find("randomizebutton");
    EXPECT_GT(button->alpha, 0.0f);
    const auto before = homes(f);
    f.audio().clearLog();
    f.h().tap(43, 306);
    EXPECT_EQ(f.played(), std::vector<std::string>{"button.wav"});
    EXPECT_EQ(homes(f), before);
    f.h().frames(20);
    EXPECT_FLOAT_EQ(button->alpha, 0.0f);
}

// A piece left held by a cancelled touch is unplaced like any other: the shuffle
// deals it or hides it, and it keeps its full size wherever it goes. The press
// holds the focus of every touch while it lasts.
TEST(TrayScene, APieceLeftByACancelledTouchIsShuffledAtFullSize) {
    BoardOptions o;
    o.pieces = 20;
    BoardFixture f(std::move(o));
    const double full = f.scene().resolution().displayscale;
    const int k = f.trayPieces().front();
    const auto g = f.grabPoint(k);
    f.h().touchDown(0, g.x, g.y);
    f.h().frames(1);
    f.h().touchMove(0, g.x + 150, g.y + 40);
    f.h().frames(5);
    f.h().touchCancel(0, g.x + 150, g.y + 40);
    f.h().frames(1);
    ASSERT_TRUE(f.scene().pieceState(k).held);

    auto button = f.h().find("randomizebutton");
    f.h().touchDown(0, 43, 306);
    f.h().frames(1);
    EXPECT_EQ(f.h().rt().input().focus(7).get(), button.get()) << "any touch id";
    f.h().touchUp(0, 43, 306);
    f.h().frames(30);
    EXPECT_EQ(f.h().rt().input().focus(7), nullptr);

    const auto& p = f.scene().pieceState(k);
    EXPECT_TRUE(p.held);
    EXPECT_DOUBLE_EQ(p.scale, full);
    if (p.picked) {
        EXPECT_TRUE(p.visible);
        EXPECT_DOUBLE_EQ(p.pos.x, p.home.x) << "moved at once into its slot, no glide";
        EXPECT_DOUBLE_EQ(p.pos.y, p.home.y);
    } else {
        EXPECT_FALSE(p.visible);
        EXPECT_DOUBLE_EQ(p.pos.x, 0);
        EXPECT_DOUBLE_EQ(p.pos.y, 0);
    }
    EXPECT_EQ(f.trayPieces().size(), 12u);
}

TEST(SetUp, LayerOrderWithAndWithoutHelpAndOutline) {
    struct Case {
        bool backhelp, outline;
    };
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "backhelp " << c.backhelp << " outline " << c.outline);
        BoardOptions o;
        o.pieces = 12;
        o.backhelp = c.backhelp;
        o.outline = c.outline;
        BoardFixture f(std::move(o));
        std::vector<std::string> order = {"boardback", "boardframe"};
        for (int k = 1; k <= 12; ++k) order.push_back("piece" + std::to_string(k));
        if (c.backhelp) order.push_back("helppicture");
        if (c.outline) order.push_back("outlineimage");
        for (const char* name : {"firetruck", "cover", "sirenbutton", "hornbutton", "E1", "E3",
                                 "backbutton", "randomizebutton"})
            order.push_back(name);
        std::vector<std::string> actual;
        for (const auto& child : f.group().children()) actual.push_back(child->name);
        EXPECT_EQ(actual, order);
        EXPECT_EQ(bool(f.h().find("helppicture")), c.backhelp);
        EXPECT_EQ(bool(f.h().find("outlineimage")), c.outline);
        if (c.backhelp) {
            EXPECT_FLOAT_EQ(f.h().find("helppicture")->alpha, 0.3f);
        }
    }
}

TEST(SetUp, PiecesAreBuiltAtTraySizeFromTheResolutionOfTheContentScale) {
    struct Case {
        double contentScale;
        int pieces;
        const char* suffix;
        double scale;
    };
    const Case cases[] = {{1, 12, "@2x", 0.25 * 0.5},
                          {2, 9, "@2x", 0.2 * 0.5},
                          {2.5, 16, "@2x", 0.25 * 0.5},
                          {3, 20, "@4x", 0.25 * 0.25},
                          {4, 24, "@4x", 0.3 * 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentScale);
        BoardOptions o;
        o.pieces = c.pieces;
        o.contentScale = c.contentScale;
        BoardFixture f(std::move(o));
        EXPECT_EQ(f.scene().resolution().ressuffix, c.suffix);
        for (int k = 1; k <= c.pieces; ++k)
            EXPECT_DOUBLE_EQ(f.scene().pieceImage(k)->xScale, float(c.scale));
        // The piece sheet is the suffixed picture itself, one pixel per sheet unit.
        EXPECT_NE(f.scene().pieceImage(1)->file().find(c.suffix), std::string::npos);
    }
}

}  // namespace
