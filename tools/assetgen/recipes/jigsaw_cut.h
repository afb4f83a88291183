// The jigsaw cut of the puzzle picture for one piece count: a grid of cells
// whose shared edges carry round tabs, so that the placed pieces tile the
// picture's place on the board exactly and each stays inside its frame where
// its target puts it. Pure geometry in content points (the board's); the mask
// and outline recipes (jigsaw.cpp) draw it.
#pragma once

#include <vector>

#include "game/pieces/piecetypes.h"

namespace assetgen::jigsaw {

struct Pt {
    double x = 0;
    double y = 0;
};

// One cubic Bézier segment; straight lines are cubics with their control
// points on the line, so a piece's outline is one list of segments.
struct Cubic {
    Pt p0, c1, c2, p1;
};

struct PieceShape {
    std::vector<Cubic> outline;  // closed, clockwise on screen (y down)
};

struct Cut {
    int count = 0;
    std::vector<double> columnEdges;  // columns + 1 x values, 95 .. 480
    std::vector<double> rowEdges;     // rows + 1 y values, 0 .. 320
    std::vector<PieceShape> pieces;   // piece k at index k - 1
};

// The cut of a layout. Deterministic: the same layout gives the same cut.
Cut makeCut(const pellimore::PieceLayout& layout);

// Where a piece's frame lies on the board once the piece is placed (content points).
pellimore::PieceRect placedFrame(const pellimore::PieceRow& row);

// Bounding box of a shape's control points (the curves lie inside it).
struct Box {
    double left, top, right, bottom;
};
Box controlBox(const PieceShape& shape);

}  // namespace assetgen::jigsaw
