// The child's hand on the board: snapping within the margin, one finger at a
// time, cancelled touches, stored settings that are out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/display/image.h"
#include "engine/input/input.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;

TEST(Snap, EdgeOfTheMarginOnEachAxis) {
    // "Within" is strict: margin - 0.5 snaps, margin and margin + 0.5 miss.
    struct Case {
        double margin;
        double dx, dy;
        bool snaps;
    };
    const Case cases[] = {
        {40, 39.5, 0, true},     {40, 40, 0, false},  {40, 40.5, 0, false},
        {40, -39.5, 0, true},    {40, -40, 0, false}, {40, -40.5, 0, false},
        {40, 0, 39.5, true},     {40, 0, 40, false},  {40, 0, 40.5, false},
        {40, 0, -39.5, true},    {40, 0, -40, false}, {40, 0, -40.5, false},
        {40, 39.5, -39.5, true}, {12.5, 12, 0, true}, {12.5, 12.5, 0, false},
        {12.5, 0, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "margin " << c.margin << " offset " << c.dx << ", " << c.dy);
        BoardOptions o;
        o.margin = c.margin;
        BoardFixture f(std::move(o));
        const int k = f.trayPieces().front();
        f.audio().clearLog();
        f.dragPiece(k, {f.target(k).x + float(c.dx), f.target(k).y + float(c.dy)});
        EXPECT_EQ(f.scene().pieceState(k).placed, c.snaps);
        const auto played = f.played();
        EXPECT_EQ(std::count(played.begin(), played.end(), c.snaps ? "chime.wav" : "return1.wav"),
                  1);
        if (c.snaps) {
            EXPECT_FLOAT_EQ(f.scene().pieceImage(k)->x, f.target(k).x);
            EXPECT_FLOAT_EQ(f.scene().pieceImage(k)->y, f.target(k).y);
        }
    }
}

TEST(Settings, OutOfRangeValuesFallBackWithoutHarm) {
    struct Case {
        nlohmann::json pieces, margin;
        int expectedPieces;
        double expectedMargin;
    };
    const Case cases[] = {
        {7, 40, 9, 40},   {"abc", 40, 9, 40},   {25, 0, 9, 40},
        {16, -3, 16, 40}, {12, "wide", 12, 40}, {20, 10, 20, 10},
    };
    for (const Case& c : cases) {
        BoardOptions o;
        o.pieces = c.pieces;
        o.margin = c.margin;
        BoardFixture f(std::move(o));
        EXPECT_EQ(f.scene().pieceCount(), c.expectedPieces);
        EXPECT_DOUBLE_EQ(f.scene().settings().margin, c.expectedMargin);
        // The board still plays: one piece snaps.
        const int k = f.trayPieces().front();
        f.dragPiece(k, f.target(k));
        EXPECT_TRUE(f.scene().pieceState(k).placed);
    }
}

TEST(Drag, PieceGrowsFollowsTheFingerAndGlidesHomeAfterAMiss) {
    BoardFixture f;
    const int k = f.trayPieces().front();
    const auto home = f.scene().pieceState(k).home;
    const double full = f.scene().resolution().displayscale;
    const engine::Point grab = f.grabPoint(k);
    f.audio().clearLog();
    f.h().touchDown(0, grab.x, grab.y);
    f.h().frames(1);
    EXPECT_EQ(f.played(), std::vector<std::string>{"boing2.wav"});
    f.h().touchMove(0, grab.x + 150, grab.y + 20);
    f.h().frames(4);
    EXPECT_DOUBLE_EQ(f.scene().pieceState(k).scale, full);
    EXPECT_NEAR(f.scene().pieceState(k).pos.x, home.x + 150, 1e-4);
    // Raised above everything, the buttons included.
    EXPECT_EQ(f.drawIndex(*f.scene().pieceImage(k)), int(f.group().numChildren()) - 1);
    f.h().touchUp(0, grab.x + 150, grab.y + 20);
    f.h().frames(40);
    EXPECT_NEAR(f.scene().pieceState(k).pos.x, home.x, 1.0);
    EXPECT_DOUBLE_EQ(f.scene().pieceState(k).scale, full * 0.2);
    EXPECT_FALSE(f.scene().pieceState(k).held);
    EXPECT_EQ(f.played().back(), "return1.wav");
}

// Until the picture is complete one finger works the board: whatever a second
// finger does while the first is down reaches nothing, and the first finger's
// drag goes on as if it were alone.
TEST(Drag, ASecondFingerDuringAnUnfinishedPuzzleReachesNothing) {
    struct Case {
        const char* what;
        // Where the second finger lands, moves to and lifts; nullopt: on piece b.
        std::optional<engine::Point> down, move;
    };
    const Case cases[] = {
        {"on another tray piece", std::nullopt, std::nullopt},
        {"on the back button", engine::Point{443, 295}, engine::Point{443, 295}},
        {"on the shuffle button", engine::Point{43, 306}, engine::Point{43, 306}},
        {"on empty board, then onto another piece", engine::Point{300, 160}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardOptions o;
        o.pieces = 20;  // the shuffle button is live
        BoardFixture f(std::move(o));
        const std::vector<int> tray = f.trayPieces();
        const int a = tray[0], b = tray[1];
        const engine::Point ga = f.grabPoint(a), gb = f.grabPoint(b);
        std::map<int, std::pair<double, double>> homes;
        for (int k : tray)
            homes[k] = {f.scene().pieceState(k).home.x, f.scene().pieceState(k).home.y};

        f.h().touchDown(1, ga.x, ga.y);
        f.h().frames(1);
        f.h().touchMove(1, ga.x + 100, ga.y + 10);
        f.h().frames(1);
        f.audio().clearLog();

        const engine::Point down = c.down.value_or(gb), move = c.move.value_or(gb);
        f.h().touchDown(2, down.x, down.y);
        f.h().frames(1);
        f.h().touchMove(2, move.x, move.y);
        f.h().frames(1);
        // The first finger moves while the second is down: only its own piece follows.
        f.h().touchMove(1, ga.x + 140, ga.y + 20);
        f.h().frames(1);
        f.h().touchUp(2, move.x, move.y);
        f.h().frames(2);

        EXPECT_TRUE(f.played().empty()) << "no pick-up, button or drop sound";
        EXPECT_FALSE(f.scene().pieceState(b).held);
        EXPECT_FALSE(f.scene().dragged(b));
        EXPECT_NEAR(f.scene().pieceState(b).pos.x, homes[b].first, 1e-3);
        EXPECT_FALSE(f.scene().leaving());
        for (int k : tray) {
            if (k == a) continue;
            EXPECT_DOUBLE_EQ(f.scene().pieceState(k).home.x, homes[k].first) << "no shuffle";
            EXPECT_DOUBLE_EQ(f.scene().pieceState(k).home.y, homes[k].second) << "no shuffle";
        }
        EXPECT_TRUE(f.scene().dragged(a));
        EXPECT_NEAR(f.scene().pieceState(a).pos.x - homes[a].first, 140, 1e-3);

        // The first finger drops its piece on its target: a snap as usual.
        const engine::Point ta = f.target(a);
        const float fx = ta.x + ga.x - float(homes[a].first);
        const float fy = ta.y + ga.y - float(homes[a].second);
        f.h().touchMove(1, fx, fy);
        f.h().frames(1);
        f.h().touchUp(1, fx, fy);
        f.h().frames(1);
        EXPECT_TRUE(f.scene().pieceState(a).placed);
        EXPECT_TRUE(f.scene().dragfree());
        // Once the first finger is up, the next one works the board again.
        f.h().touchDown(2, gb.x, gb.y);
        f.h().frames(1);
        EXPECT_TRUE(f.scene().dragged(b));
        f.h().touchUp(2, gb.x, gb.y);
        f.h().frames(1);
    }
}

// A touch the platform takes away ends the drag without a drop: the piece stays
// where the finger left it, held and at full size, until a fresh touch takes it.
TEST(Drag, ACancelledDragLeavesThePieceHeldWhereItIsAndAFreshTouchTakesIt) {
    BoardFixture f;
    const int k = f.trayPieces().front();
    const auto home = f.scene().pieceState(k).home;
    const double full = f.scene().resolution().displayscale;
    const engine::Point g = f.grabPoint(k);
    f.h().touchDown(0, g.x, g.y);
    f.h().frames(1);
    f.h().touchMove(0, g.x + 120, g.y + 60);
    f.h().frames(2);  // still growing: the cancel comes before full size
    f.audio().clearLog();
    f.h().touchCancel(0, g.x + 120, g.y + 60);
    f.h().frames(40);
    const auto& p = f.scene().pieceState(k);
    EXPECT_TRUE(p.held);
    EXPECT_FALSE(p.placed);
    EXPECT_FALSE(f.scene().dragged(k));
    EXPECT_TRUE(f.scene().dragfree());
    EXPECT_NEAR(p.pos.x, home.x + 120, 1e-3);
    EXPECT_NEAR(p.pos.y, home.y + 60, 1e-3);
    EXPECT_DOUBLE_EQ(p.scale, full) << "it grows on to full size and does not shrink";
    EXPECT_TRUE(f.played().empty()) << "a cancel is no drop: no chime, no return sound";
    EXPECT_EQ(f.h().rt().input().focus(0), nullptr);

    // A fresh touch, from another finger, picks it up where it lies and places it.
    f.dragPiece(k, f.target(k), 3);
    EXPECT_TRUE(f.scene().pieceState(k).placed);
    EXPECT_EQ(f.played(), (std::vector<std::string>{"boing2.wav", "chime.wav"}));
}

TEST(Drag, AFingerSlidingOntoAPieceFromEmptySpacePicksItUp) {
    BoardFixture f;
    const int k = f.trayPieces().front();
    const engine::Point g = f.grabPoint(k);
    f.h().touchDown(0, 300, 160);  // on the board, no piece there
    f.h().frames(1);
    EXPECT_FALSE(f.scene().pieceState(k).held);
    f.h().touchMove(0, g.x, g.y);
    f.h().frames(1);
    EXPECT_TRUE(f.scene().pieceState(k).held);
    f.h().touchUp(0, g.x, g.y);
    f.h().frames(1);
}

}  // namespace
