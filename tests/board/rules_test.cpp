// The board's rules without a display: snap edges, the glide home, the tray's
// deal, refill and shuffle.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "game/board/piece_rules.h"

namespace {

using pellimore::board::PieceState;
using pellimore::board::Point;
using pellimore::board::Tray;

TEST(SnapEdge, StrictlyWithinMarginOnEachAxis) {
    // The margin is a strict bound: exactly `margin` away on either axis misses.
    struct Case {
        double margin, dx, dy;
        bool snaps;
    };
    const Case cases[] = {
        {40, 39.5, 0, true},    {40, 40, 0, false},    {40, 40.5, 0, false},
        {40, 0, 39.5, true},    {40, 0, 40, false},    {40, 0, 40.5, false},
        {40, -39.5, 0, true},   {40, -40, 0, false},   {40, 0, -40.5, false},
        {40, 39.5, 39.5, true}, {40, 39.5, 40, false}, {12.5, 12, -12, true},
        {12.5, 12.5, 0, false}, {12.5, 13, 0, false},
    };
    const Point target{290, 160};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "margin " << c.margin << " d " << c.dx << "," << c.dy);
        EXPECT_EQ(
            pellimore::board::withinMargin({target.x + c.dx, target.y + c.dy}, target, c.margin),
            c.snaps);
    }
}

TEST(PieceMotion, GlidesHomeFifteenThenOnePointAFrame) {
    // Released 100 points right of home: 85, 70, 55, 40, 25, 9, 8, ... and it
    // rests one point right of home after 14 frames.
    PieceState p;
    p.home = {22, 82};
    p.pos = {122, 82};
    p.scale = 0.5 * 0.2;
    const std::vector<double> expected = {85, 70, 55, 40, 25, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        pellimore::board::animatepiece(p, {0.5, 0.1});
        EXPECT_DOUBLE_EQ(p.pos.x - p.home.x, expected[frame]) << "frame " << frame + 1;
        EXPECT_DOUBLE_EQ(p.pos.y, 82);
    }
}

TEST(PieceMotion, GrowsInFourFramesAndShrinksBackToTraySize) {
    struct Case {
        double full, traysc;
    };
    const Case cases[] = {{0.5, 0.2}, {0.5, 0.25}, {0.25, 0.3}};
    for (const Case& c : cases) {
        const pellimore::board::Scales s{c.full, c.traysc * c.full};
        PieceState p;
        p.scale = s.tray;
        p.held = true;
        for (int f = 1; f <= 3; ++f) {
            pellimore::board::animatepiece(p, s);
            EXPECT_LT(p.scale, s.full) << "frame " << f;
        }
        pellimore::board::animatepiece(p, s);
        EXPECT_DOUBLE_EQ(p.scale, s.full);
        p.held = false;
        for (int f = 0; f < 10; ++f) pellimore::board::animatepiece(p, s);
        EXPECT_DOUBLE_EQ(p.scale, s.tray);
    }
}

// A deterministic draw for the tray.
pellimore::board::Draw seeded(unsigned seed) {
    auto gen = std::make_shared<std::mt19937>(seed);
    return [gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*gen); };
}

int dealtUnplaced(const std::vector<PieceState>& pieces) {
    int n = 0;
    for (const PieceState& p : pieces)
        if (p.picked && !p.placed) ++n;
    return n;
}

// Every dealt unplaced piece sits on its own slot, visible; every waiting one
// is hidden at (0, 0).
void expectTrayInvariants(const std::vector<PieceState>& pieces) {
    std::set<std::pair<double, double>> homes;
    for (const PieceState& p : pieces) {
        if (p.placed) continue;
        if (p.picked) {
            EXPECT_TRUE(p.visible);
            EXPECT_TRUE(homes.insert({p.home.x, p.home.y}).second) << "two pieces share a slot";
        } else {
            EXPECT_FALSE(p.visible);
            EXPECT_DOUBLE_EQ(p.home.x, 0);
            EXPECT_DOUBLE_EQ(p.home.y, 0);
            EXPECT_DOUBLE_EQ(p.pos.x, 0);
        }
    }
    EXPECT_LE(homes.size(), 12u);
}

TEST(Tray, DealsRefillsAndFadesByCount) {
    // Snapping pieces in tray order: refills follow the first N-12 snaps, the
    // shuffle fade starts once fewer than 13 are left.
    struct Case {
        int n, dealt, refills, fadeAtSnap;
    };
    const Case cases[] = {
        {9, 9, 0, 1}, {12, 12, 0, 1}, {16, 12, 4, 4}, {20, 12, 8, 8}, {24, 12, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<PieceState> pieces(static_cast<size_t>(c.n));
        Tray tray(pieces, seeded(static_cast<unsigned>(c.n)));
        tray.setUp();
        EXPECT_EQ(dealtUnplaced(pieces), c.dealt);
        expectTrayInvariants(pieces);
        // Slots fill in order: slots 1..dealt are taken.
        std::set<std::pair<double, double>> homes;
        for (const PieceState& p : pieces)
            if (p.picked) homes.insert({p.home.x, p.home.y});
        for (int s = 0; s < c.dealt; ++s)
            EXPECT_TRUE(homes.count(
                {pellimore::board::kTraySlots[s].x, pellimore::board::kTraySlots[s].y}));

        int refills = 0;
        for (int snap = 1; snap <= c.n; ++snap) {
            int k = 1;
            while (!pieces[k - 1].picked || pieces[k - 1].placed) ++k;
            const Point freed = pieces[k - 1].home;
            pieces[k - 1].placed = true;
            int refilled = 0;
            EXPECT_EQ(tray.afterSnap(k, &refilled), snap == c.fadeAtSnap) << "snap " << snap;
            if (refilled) {
                ++refills;
                EXPECT_DOUBLE_EQ(pieces[refilled - 1].pos.x, freed.x);
                EXPECT_DOUBLE_EQ(pieces[refilled - 1].pos.y, freed.y);
            }
            EXPECT_EQ(refilled != 0, snap <= c.n - 12) << "snap " << snap;
            expectTrayInvariants(pieces);
        }
        EXPECT_EQ(refills, c.refills);
        EXPECT_EQ(tray.placedcount(), c.n);
    }
}

TEST(Tray, ShuffleDealsOnlyWithMoreThanTwelveUnplaced) {
    struct Case {
        int n, placedFirst;
        bool deals;
    };
    const Case cases[] = {{16, 0, true},   {16, 3, true},  {16, 4, false}, {24, 11, true},
                          {24, 12, false}, {12, 0, false}, {9, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " pieces, " << c.placedFirst << " placed");
        std::vector<PieceState> pieces(static_cast<size_t>(c.n));
        Tray tray(pieces, seeded(7));
        tray.setUp();
        for (int i = 0; i < c.placedFirst; ++i) {
            int k = 1;
            while (!pieces[k - 1].picked || pieces[k - 1].placed) ++k;
            pieces[k - 1].placed = true;
            pieces[k - 1].pos = {300, 300};
            tray.afterSnap(k);
        }
        const std::vector<PieceState> before = pieces;
        EXPECT_EQ(tray.redeal(), c.deals);
        expectTrayInvariants(pieces);
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (before[i].placed) {
                // Placed pieces stay on the board, untouched.
                EXPECT_TRUE(pieces[i].placed);
                EXPECT_DOUBLE_EQ(pieces[i].pos.x, 300);
            }
            if (!c.deals) {
                EXPECT_DOUBLE_EQ(pieces[i].pos.x, before[i].pos.x);
                EXPECT_EQ(pieces[i].picked, before[i].picked);
            }
        }
        if (c.deals) {
            EXPECT_EQ(dealtUnplaced(pieces), 12);
            // A fresh deal fills slots 1 to 12 and every unplaced piece is at home.
            for (const PieceState& p : pieces)
                if (!p.placed) {
                    EXPECT_DOUBLE_EQ(p.pos.x, p.home.x);
                    EXPECT_DOUBLE_EQ(p.pos.y, p.home.y);
                }
        }
    }
}

TEST(Tray, ShuffleDrawsFromEveryUnplacedPiece) {
    // Over many shuffles of 24 pieces every piece reaches the tray sometimes.
    std::vector<PieceState> pieces(24);
    Tray tray(pieces, seeded(3));
    tray.setUp();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(tray.redeal());
        for (int k = 1; k <= 24; ++k)
            if (pieces[k - 1].picked) seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 24u);
}

TEST(Tray, RefillWalkWrapsPastTheLastPiece) {
    // A draw that lands on piece N with N picked walks on from piece 1.
    std::vector<PieceState> pieces(16);
    int draws = 0;
    // Deal 1..12 in order, then the refill draws 16 (picked? no: 13..16 wait).
    Tray tray(pieces, [&draws](int, int) { return ++draws <= 12 ? draws : 12; });
    tray.setUp();
    pieces[0].placed = true;
    int refilled = 0;
    tray.afterSnap(1, &refilled);
    // Draw 12 is picked: the walk goes 12 -> 13, the first waiting piece.
    EXPECT_EQ(refilled, 13);

    std::vector<PieceState> wrap(16);
    int d2 = 0;
    // Deal pieces 5..16, leaving 1..4 waiting; the refill draws 16 and wraps to 1.
    Tray tray2(wrap, [&d2](int, int) { return ++d2 <= 12 ? d2 + 4 : 16; });
    tray2.setUp();
    wrap[5].placed = true;
    tray2.afterSnap(6, &refilled);
    EXPECT_EQ(refilled, 1);
    EXPECT_TRUE(wrap[0].visible);
    EXPECT_DOUBLE_EQ(wrap[0].pos.x, pellimore::board::kTraySlots[1].x);
}

}  // namespace
