// The child's hand on the board: snapping within the margin, several fingers
// at once, cancelled touches, stored settings that are out of range.
#include <gtest/gtest.h>

#include <algorithm>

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

TEST(Drag, TwoFingersDragTwoPiecesAndNeverStealFromEachOther) {
    BoardFixture f;
    const std::vector<int> tray = f.trayPieces();
    const int a = tray[0], b = tray[1];
    const engine::Point ga = f.grabPoint(a), gb = f.grabPoint(b);
    f.h().touchDown(1, ga.x, ga.y);
    f.h().touchDown(2, gb.x, gb.y);
    f.h().frames(1);
    EXPECT_TRUE(f.scene().pieceState(a).held);
    EXPECT_TRUE(f.scene().pieceState(b).held);

    // Each piece follows its own finger.
    f.h().touchMove(1, ga.x + 100, ga.y + 10);
    f.h().touchMove(2, gb.x + 200, gb.y + 30);
    f.h().frames(1);
    const auto posA = f.scene().pieceState(a).pos, posB = f.scene().pieceState(b).pos;
    EXPECT_NEAR(posA.x - f.scene().pieceState(a).home.x, 100, 1e-3);
    EXPECT_NEAR(posB.x - f.scene().pieceState(b).home.x, 200, 1e-3);

    // A third finger put down on piece a, moved and lifted there, neither
    // takes it nor ends finger 1's drag.
    const auto onA = f.scene().pieceImage(a)->localToContent(0, 0);
    f.h().touchDown(3, onA.x, onA.y);
    f.h().frames(1);
    f.h().touchMove(3, onA.x + 30, onA.y + 30);
    f.h().frames(1);
    f.h().touchUp(3, onA.x + 30, onA.y + 30);
    f.h().frames(1);
    EXPECT_NEAR(f.scene().pieceState(a).pos.x, posA.x, 1e-3);
    EXPECT_TRUE(f.scene().pieceState(a).held);

    // Finger 1 still drags a onto its target; finger 2 drops b far away.
    const engine::Point ta = f.target(a);
    f.h().touchMove(1, ta.x + ga.x - float(f.scene().pieceState(a).home.x),
                    ta.y + ga.y - float(f.scene().pieceState(a).home.y));
    f.h().frames(1);
    f.h().touchUp(1, ta.x + ga.x - float(f.scene().pieceState(a).home.x),
                  ta.y + ga.y - float(f.scene().pieceState(a).home.y));
    f.h().touchUp(2, gb.x + 200, gb.y + 30);
    f.h().frames(1);
    EXPECT_TRUE(f.scene().pieceState(a).placed);
    EXPECT_FALSE(f.scene().pieceState(b).placed);
    EXPECT_FALSE(f.scene().pieceState(b).held);
}

TEST(Drag, ACancelledTouchSendsThePieceHome) {
    BoardFixture f;
    const int k = f.trayPieces().front();
    const auto home = f.scene().pieceState(k).home;
    const engine::Point g = f.grabPoint(k);
    f.h().touchDown(0, g.x, g.y);
    f.h().frames(1);
    f.h().touchMove(0, g.x + 120, g.y + 60);
    f.h().frames(5);
    f.audio().clearLog();
    f.h().touchCancel(0, g.x + 120, g.y + 60);
    f.h().frames(40);
    const auto& p = f.scene().pieceState(k);
    EXPECT_FALSE(p.held);
    EXPECT_FALSE(p.placed);
    EXPECT_NEAR(p.pos.x, home.x, 1.0);
    EXPECT_NEAR(p.pos.y, home.y, 1.0);
    EXPECT_NEAR(p.scale, f.scene().resolution().displayscale * 0.2, 1e-9);
    EXPECT_TRUE(f.played().empty()) << "a cancel is no drop: no chime, no return sound";
    // The same piece can be taken again and placed.
    f.dragPiece(k, f.target(k));
    EXPECT_TRUE(f.scene().pieceState(k).placed);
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
