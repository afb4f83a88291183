// Row types of the per-count piece tables: every piece's frame on the picture,
// its anchor, its place on the board and where its mask sits.
#pragma once

#include <span>

namespace pellimore {

// The puzzle picture in picture points (one point per content point on the board).
inline constexpr int pictureWidth = 385;
inline constexpr int pictureHeight = 320;
// Where the picture's top-left corner lies on the board, in content points.
inline constexpr int pictureLeft = 95;
inline constexpr int pictureTop = 0;

struct PieceRect {
    int x;
    int y;
    int width;
    int height;
};

struct PiecePoint {
    int x;
    int y;
};

// One piece. All values in picture points except `target` (content points).
struct PieceRow {
    PieceRect frame;         // the rectangle of the picture the piece image shows
    PiecePoint pieceanchor;  // from the frame's top-left corner
    PiecePoint target;       // where the anchor lies once the piece is placed
    PiecePoint maskoffset;   // mask centre minus frame centre; times `resfactor` in pixels

    // The anchor as fractions of the frame, the form display objects take.
    constexpr double anchorX() const { return double(pieceanchor.x) / frame.width; }
    constexpr double anchorY() const { return double(pieceanchor.y) / frame.height; }
};

// The cut of one piece count: its grid and its rows, piece k at index k - 1.
struct PieceLayout {
    int count;
    int columns;
    int rows;
    double trayscale;  // tray size relative to full size
    std::span<const PieceRow> pieces;

    constexpr const PieceRow& piece(int k) const { return pieces[std::size_t(k - 1)]; }
};

}  // namespace pellimore
