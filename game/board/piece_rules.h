// The jigsaw board's rules without any display: the tray scales (the slots are data,
// in game/pieces/tray.h), the snap test, the grow/shrink/glide step of a loose piece and
// the tray's deal, refill and shuffle. The puzzle scene mirrors this state onto its images.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/pieces/tray.h"

namespace pellimore::board {

using Point = ContentPoint;
using pellimore::kTraySlots;

bool isPieceCount(int n);  // 9, 12, 16, 20 or 24
int dealsizeFor(int n);    // 9 pieces deal 9, every other count deals 12

// True when a dropped piece at `pos` lies strictly within `margin` of `target`
// on both axes.
bool withinMargin(Point pos, Point target, double margin);

// One piece as the rules see it; the scene owns the image that shows it.
struct PieceState {
    Point pos;         // the anchor point, content points
    double scale = 0;  // x and y scale alike
    bool visible = true;
    bool picked = false;  // dealt into the tray (stays true once placed)
    bool held = false;    // picked up and not yet let go by a missed drop
    bool placed = false;  // snapped onto its target: final
    Point home;           // its tray slot, (0, 0) while it waits
};

// The full and tray scales of the scene's resolution and count.
struct Scales {
    double full;  // displayscale
    double tray;  // trayscale * displayscale
};

// One frame of a loose piece: a held piece grows to full size in 4 frames;
// a let-go piece shrinks to tray size and glides home (15 points a frame,
// then 1 point a frame over the last 15, resting within 1 point of home).
void animatepiece(PieceState& piece, Scales scales);

// A whole number from lo to hi inclusive, each equally likely.
using Draw = std::function<int(int lo, int hi)>;

// The twelve-slot tray of one visit. Pieces are numbered 1..N; `pieces[k-1]`
// is piece k. The tray moves pieces by setting their state only.
class Tray {
  public:
    Tray(std::vector<PieceState>& pieces, Draw draw);

    int count() const { return static_cast<int>(pieces_.size()); }
    int placedcount() const { return placedcount_; }
    int unplacedCount() const;
    bool shufflefaded() const { return shufflefaded_; }

    // Set-up: deal 9 or 12 at random, hide the waiting ones, put all at home.
    void setUp();

    // After a snap of piece k (already marked placed): counts it, and returns
    // true when this snap is the one that must start the shuffle button's fade.
    // Then refills the freed slot while 12 or more pieces remain unplaced.
    // `refilled` receives the number of the piece moved into the slot, or 0.
    bool afterSnap(int k, int* refilled = nullptr);

    // The shuffle: with more than 12 unplaced pieces, a fresh deal of 12 from
    // all of them, moved at once; returns false (and changes nothing) else.
    bool redeal();

    PieceState& piece(int k) { return pieces_[static_cast<size_t>(k - 1)]; }

  private:
    void dealtray();
    void hideundealt();
    void showdealt();
    void moveUnplacedHome();
    int refilltray(Point freedslot);

    std::vector<PieceState>& pieces_;
    Draw draw_;
    std::array<bool, 12> slottaken_{};
    int dealsize_ = 12;
    int dealtcount_ = 0;
    int placedcount_ = 0;
    bool shufflefaded_ = false;
};

}  // namespace pellimore::board
