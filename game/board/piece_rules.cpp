/*
 * Moves loose jigsaw pieces and runs the tray they are dealt into, by changing PieceState values
 * and the tray's own counters. setUp starts a visit by dealing; afterSnap then counts a placement
 * and may refill the freed slot, and redeal draws the unplaced pieces afresh. The picked flag ties
 * these together, because a picked piece cannot be drawn again. animatepiece needs no tray, only
 * the home that the tray wrote.
 */
#include "game/board/piece_rules.h"

#include <cmath>
#include <utility>

#include "game/pieces/piecesets.h"

namespace pellimore::board {

bool isPieceCount(int n) {
    return pieceLayout(n) != nullptr;
}

int dealsizeFor(int n) {
    return n == 9 ? 9 : 12;
}

bool withinMargin(Point pos, Point target, double margin) {
    return target.x - margin < pos.x && pos.x < target.x + margin && target.y - margin < pos.y &&
           pos.y < target.y + margin;
}

namespace {

// One glide check: move `v` by `step` when the offset from home meets `when`.
struct GlideCheck {
    bool onX;
    bool (*when)(double d);
    double step;
};

// The offset is measured afresh for each entry, so a coarse step can be followed by a fine one in
// the same frame. From 40 points away it drops to 25, next frame to 10 and then 9, then by 1 a
// frame. At 1 or less nothing matches, so the piece rests instead of swinging around home.
constexpr std::array<GlideCheck, 8> kGlide = {{
    {true, [](double d) { return d > 15; }, -15},
    {true, [](double d) { return 1 < d && d <= 15; }, -1},
    {false, [](double d) { return d > 15; }, -15},
    {false, [](double d) { return 1 < d && d <= 15; }, -1},
    {true, [](double d) { return d < -15; }, 15},
    {true, [](double d) { return -15 <= d && d < -1; }, 1},
    {false, [](double d) { return d < -15; }, 15},
    {false, [](double d) { return -15 <= d && d < -1; }, 1},
}};

}  // namespace

void animatepiece(PieceState& piece, Scales scales) {
    if (piece.held) {
        if (piece.scale < scales.full) {
            piece.scale += 0.2 * scales.full;
            if (piece.scale > scales.full) piece.scale = scales.full;
        }
        return;
    }
    if (piece.scale > scales.tray) {
        piece.scale -= 0.1 * scales.full;
        if (piece.scale < scales.tray) piece.scale = scales.tray;
    }
    for (const GlideCheck& check : kGlide) {
        double& v = check.onX ? piece.pos.x : piece.pos.y;
        const double d = v - (check.onX ? piece.home.x : piece.home.y);
        if (check.when(d)) v += check.step;
    }
}

Tray::Tray(std::vector<PieceState>& pieces, Draw draw) : pieces_(pieces), draw_(std::move(draw)) {}

int Tray::unplacedCount() const {
    int n = 0;
    for (const PieceState& p : pieces_)
        if (!p.placed) ++n;
    return n;
}

// Expects pieces whose picked flag is still false, as it is not cleared here. Positions are copied
// last because the two steps before write the homes.
void Tray::setUp() {
    slottaken_.fill(false);
    placedcount_ = 0;
    shufflefaded_ = false;
    dealtcount_ = 0;
    dealsize_ = dealsizeFor(count());
    dealtray();
    hideundealt();
    for (PieceState& p : pieces_) p.pos = p.home;
}

// Needs at least dealsize_ unpicked pieces, or the loop cannot end.
void Tray::dealtray() {
    // A draw of a piece already in the tray (or placed) is dropped and drawn again.
    while (dealtcount_ < dealsize_) {
        PieceState& p = piece(draw_(1, count()));
        if (p.picked) continue;
        // Fewer than 12 slots are taken at this point, so the scan stops inside the array.
        size_t slot = 0;
        while (slottaken_[slot]) ++slot;
        p.home = kTraySlots[slot];
        slottaken_[slot] = true;
        ++dealtcount_;
        p.picked = true;
    }
}

void Tray::hideundealt() {
    for (PieceState& p : pieces_) {
        if (p.picked) continue;
        p.visible = false;
        p.home = {};
    }
}

void Tray::showdealt() {
    for (PieceState& p : pieces_)
        if (p.picked) p.visible = true;
}

bool Tray::afterSnap(int k, int* refilled) {
    ++placedcount_;
    bool fade = false;
    // With 24 pieces the twelfth snap leaves 12 and starts the fade, just when redeal begins to
    // refuse.
    if (count() - placedcount_ < 13 && !shufflefaded_) {
        shufflefaded_ = true;
        fade = true;
    }
    const int j = refilltray(piece(k).home);
    if (refilled) *refilled = j;
    return fade;
}

int Tray::refilltray(Point freedslot) {
    if (count() - placedcount_ <= 11) return 0;
    // Walk on from a random piece to the next waiting one. After a snap at
    // most 11 dealt pieces are unplaced, so with 12 or more unplaced one waits.
    int j = draw_(1, count());
    for (int steps = 0; piece(j).picked; ++steps) {
        if (steps >= count()) return 0;
        // Wraps around: of 24 pieces, 23 leads to 24 and 24 to 1.
        j = j % count() + 1;
    }
    PieceState& p = piece(j);
    p.home = freedslot;
    p.pos = freedslot;
    p.picked = true;
    p.visible = true;
    return j;
}

bool Tray::redeal() {
    if (unplacedCount() <= 12) return false;
    dealtcount_ = 0;
    slottaken_.fill(false);
    // Placed pieces stay picked, which keeps them out of the new deal.
    for (PieceState& p : pieces_)
        if (!p.placed) p.picked = false;
    dealtray();
    showdealt();
    hideundealt();
    moveUnplacedHome();
    return true;
}

void Tray::moveUnplacedHome() {
    for (PieceState& p : pieces_)
        if (!p.placed) p.pos = p.home;
}

}  // namespace pellimore::board
