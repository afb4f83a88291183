#include "tools/assetgen/recipes/jigsaw_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen::jigsaw {
namespace {

// A tab in its own frame: x along the edge, y out of the piece, unit size.
// A neck that narrows, then a round head (radius 0.36 around (0, 0.62)) joined
// tangentially at 230 and -50 degrees. Depth 0.98, foot from -0.45 to 0.45.
constexpr double headRadius = 0.36;
constexpr double headCentre = 0.62;
constexpr double tabDepth = headCentre + headRadius;
constexpr double footHalfWidth = 0.45;
constexpr double pi = 3.14159265358979323846;

std::vector<Cubic> unitTab() {
    auto onHead = [](double deg) {
        double a = deg * pi / 180;
        return Pt{headRadius * std::cos(a), headCentre + headRadius * std::sin(a)};
    };
    std::vector<Cubic> segs;
    // Neck, left: leave the edge heading along it, arrive on the head's tangent.
    {
        Pt join = onHead(230);
        double a = 230 * pi / 180;
        Pt dir{std::sin(a), -std::cos(a)};  // travel direction with decreasing angle
        segs.push_back({{-footHalfWidth, 0},
                        {-footHalfWidth + 0.22, 0},
                        {join.x - 0.16 * dir.x, join.y - 0.16 * dir.y},
                        join});
    }
    // Head: 230 down to -50 degrees over the top, in four 70-degree arcs.
    for (int i = 0; i < 4; ++i) {
        double a0 = (230 - 70 * i) * pi / 180, a1 = (230 - 70 * (i + 1)) * pi / 180;
        double k = 4.0 / 3.0 * std::tan((a0 - a1) / 4) * headRadius;
        Pt p0 = onHead(230 - 70 * i), p1 = onHead(230 - 70 * (i + 1));
        segs.push_back({p0,
                        {p0.x + k * std::sin(a0), p0.y - k * std::cos(a0)},
                        {p1.x - k * std::sin(a1), p1.y + k * std::cos(a1)},
                        p1});
    }
    // Neck, right: the mirror of the left.
    {
        Cubic left = segs.front();
        auto mirror = [](Pt p) { return Pt{-p.x, p.y}; };
        segs.push_back({mirror(left.p1), mirror(left.c2), mirror(left.c1), mirror(left.p0)});
    }
    return segs;
}

Cubic line(Pt a, Pt b) {
    return {a,
            {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
            {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3},
            b};
}

Cubic reversed(const Cubic& c) {
    return {c.p1, c.c2, c.c1, c.p0};
}

std::vector<Cubic> reversed(const std::vector<Cubic>& edge) {
    std::vector<Cubic> out;
    for (auto it = edge.rbegin(); it != edge.rend(); ++it) out.push_back(reversed(*it));
    return out;
}

// A small deterministic generator, so the cut never changes between builds.
struct Jitter {
    std::uint32_t state;
    double next() {  // in [-1, 1)
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

// An edge from a to b (axis-aligned) with a tab of `size` centred at `centre`
// (fraction of the way) bulging to the left of the travel direction times `side`
// (+1 or -1). Size 0 makes a straight edge.
std::vector<Cubic> tabEdge(Pt a, Pt b, double centre, double size, int side) {
    if (size <= 0) return {line(a, b)};
    double len = std::hypot(b.x - a.x, b.y - a.y);
    Pt u{(b.x - a.x) / len, (b.y - a.y) / len};
    // With y pointing down, (u.y, -u.x) is the left-hand normal of the travel direction.
    Pt n{u.y * side, -u.x * side};
    Pt mid{a.x + (b.x - a.x) * centre, a.y + (b.y - a.y) * centre};
    auto place = [&](Pt p) {
        return Pt{mid.x + (u.x * p.x + n.x * p.y) * size, mid.y + (u.y * p.x + n.y * p.y) * size};
    };
    std::vector<Cubic> edge;
    std::vector<Cubic> tab = unitTab();
    edge.push_back(line(a, place(tab.front().p0)));
    for (const Cubic& c : tab) edge.push_back({place(c.p0), place(c.c1), place(c.c2), place(c.p1)});
    edge.push_back(line(place(tab.back().p1), b));
    return edge;
}

struct TabChoice {
    double centre;  // fraction of the way along the edge
    double size;    // 0: a straight edge
    int side;       // +1 or -1
};

// Whether a tab of `size`, seen from the point (along, depth) (along the edge from the tab's
// middle, and into the cell it bulges into), comes within `radius` of it. The tab lies inside
// its foot (a box 0.9 wide and 0.35 deep) and its round head.
bool tabReaches(double along, double depth, double size, double radius) {
    if (size <= 0) return false;
    const double dx = std::max(0.0, std::abs(along) - footHalfWidth * size);
    const double dy = std::max(0.0, depth - 0.35 * size);
    if (std::hypot(dx, dy) < radius) return true;
    return std::hypot(along, depth - headCentre * size) < headRadius * size + radius;
}

}  // namespace

// The frame of a piece where the board shows it once placed: its anchor on its target. Most
// lie at the picture's place on the board; the tables shift a few by a point or two.
pellimore::PieceRect placedFrame(const pellimore::PieceRow& row) {
    return {row.target.x - row.pieceanchor.x, row.target.y - row.pieceanchor.y, row.frame.width,
            row.frame.height};
}

Cut makeCut(const pellimore::PieceLayout& layout) {
    using pellimore::PieceRect;
    const int columns = layout.columns, rows = layout.rows;
    Cut cut;
    cut.count = layout.count;
    // Equal cells of the picture's place on the board, on the half point.
    for (int c = 0; c <= columns; ++c)
        cut.columnEdges.push_back(pellimore::pictureLeft +
                                  std::round(2.0 * pellimore::pictureWidth * c / columns) / 2);
    for (int r = 0; r <= rows; ++r)
        cut.rowEdges.push_back(pellimore::pictureTop +
                               std::round(2.0 * pellimore::pictureHeight * r / rows) / 2);

    std::vector<PieceRect> placed;
    for (int k = 1; k <= layout.count; ++k) placed.push_back(placedFrame(layout.piece(k)));
    auto frame = [&](int c, int r) -> const PieceRect& {
        return placed[std::size_t(r * columns + c)];
    };
    const double cellW = double(pellimore::pictureWidth) / columns;
    const double cellH = double(pellimore::pictureHeight) / rows;
    const double wanted = 0.36 * std::min(cellW, cellH);  // tab size before it meets its frame
    const double pad = 3;              // points between a tab's head and the frame's edge
    const double cornerClearance = 6;  // points between a tab's foot and its edge's ends
    Jitter jitter{std::uint32_t(layout.count) * 2654435761u};

    // A tap on the middle of a tray bubble lands on the piece's anchor: no tab may bite into a
    // disc round it that is 6 points across at tray size, with a point to spare for the
    // mask's soft edge.
    const double anchorRadius = 3 / layout.trayscale + 1;
    auto anchorOf = [&](int c, int r) {
        const pellimore::PieceRow& row = layout.piece(r * columns + c + 1);
        return Pt{double(row.target.x), double(row.target.y)};
    };

    // Picks the side, place and size of the tab on the edge from a to b so that its head stays
    // inside the frame of the piece that carries it and clear of the anchor of the piece it
    // bites into. "+1" bulges towards plusCell; roomPlus/roomMinus: room beyond the edge on each
    // side (in the neighbour cell, inside the carrier's frame). Size 0 is a straight edge.
    auto chooseTab = [&](Pt a, Pt b, int preferred, double roomPlus, double roomMinus,
                         Pt plusAnchor, Pt minusAnchor) {
        const double sizeWanted = wanted * (1 + 0.08 * jitter.next());
        const double centreWanted = 0.5 + 0.06 * jitter.next();
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Pt u{(b.x - a.x) / len, (b.y - a.y) / len};
        TabChoice best{centreWanted, 0, preferred};
        double bestScore = -1e9;
        for (int side : {preferred, -preferred}) {
            const double room = side > 0 ? roomPlus : roomMinus;
            const double largest = std::min(sizeWanted, (room - pad) / tabDepth);
            if (largest <= 0) continue;
            // The anchor in the tab's terms: along the edge from its start, and depth into the
            // cell the tab bulges into.
            const Pt anchor = side > 0 ? plusAnchor : minusAnchor;
            const Pt rel{anchor.x - a.x, anchor.y - a.y};
            const double along = rel.x * u.x + rel.y * u.y;
            const double depth = std::abs(rel.x * u.y - rel.y * u.x);
            for (int step = -20; step <= 20; ++step) {
                const double centre = 0.5 + 0.01 * step;
                for (double shrink = 1; shrink >= 0.6; shrink -= 0.05) {
                    const double size = largest * shrink;
                    // The foot keeps clear of the corners, where the crossing edges meet.
                    const double foot = footHalfWidth * size + cornerClearance;
                    if (centre * len < foot || (1 - centre) * len < foot) continue;
                    if (tabReaches(along - centre * len, depth, size, anchorRadius)) continue;
                    const double score = size / wanted - 2 * std::abs(centre - centreWanted) -
                                         (side == preferred ? 0 : 0.05);
                    if (score > bestScore) {
                        bestScore = score;
                        best = {centre, size, side};
                    }
                    break;
                }
            }
        }
        return best;
    };

    // Vertical edges between column c and c + 1, in row r, run top to bottom;
    // "+1" bulges into the right-hand cell.
    std::vector<std::vector<Cubic>> vertical(std::size_t(rows * (columns - 1)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            double x = cut.columnEdges[std::size_t(c + 1)];
            const PieceRect& left = frame(c, r);
            const PieceRect& right = frame(c + 1, r);
            double roomRight = left.x + left.width - x;  // the left piece's tab goes right
            double roomLeft = x - right.x;               // the right piece's tab goes left
            const Pt top{x, cut.rowEdges[std::size_t(r)]};
            const Pt bottom{x, cut.rowEdges[std::size_t(r + 1)]};
            const TabChoice tab = chooseTab(top, bottom, (c + r) % 2 == 0 ? 1 : -1, roomRight,
                                            roomLeft, anchorOf(c + 1, r), anchorOf(c, r));
            // Travelling down (+y), the left-hand normal in screen terms (y down) is
            // (u.y, -u.x) = (1, 0): +x. So side +1 bulges right.
            vertical[std::size_t(r * (columns - 1) + c)] =
                tabEdge(top, bottom, tab.centre, tab.size, tab.side);
        }
    }
    // Horizontal edges between row r and r + 1, in column c, run left to right;
    // "+1" bulges into the lower cell.
    std::vector<std::vector<Cubic>> horizontal(std::size_t((rows - 1) * columns));
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            double y = cut.rowEdges[std::size_t(r + 1)];
            const PieceRect& upper = frame(c, r);
            const PieceRect& lower = frame(c, r + 1);
            double roomDown = upper.y + upper.height - y;
            double roomUp = y - lower.y;
            const Pt leftEnd{cut.columnEdges[std::size_t(c)], y};
            const Pt rightEnd{cut.columnEdges[std::size_t(c + 1)], y};
            const TabChoice tab = chooseTab(leftEnd, rightEnd, (c + r) % 2 == 0 ? -1 : 1, roomDown,
                                            roomUp, anchorOf(c, r + 1), anchorOf(c, r));
            // Travelling right (+x), (u.y, -u.x) = (0, -1) points up: so bulging down
            // needs the opposite side.
            horizontal[std::size_t(r * columns + c)] =
                tabEdge(leftEnd, rightEnd, tab.centre, tab.size, -tab.side);
        }
    }

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Pt tl{cut.columnEdges[std::size_t(c)], cut.rowEdges[std::size_t(r)]};
            Pt tr{cut.columnEdges[std::size_t(c + 1)], tl.y};
            Pt br{tr.x, cut.rowEdges[std::size_t(r + 1)]};
            Pt bl{tl.x, br.y};
            PieceShape shape;
            auto append = [&](const std::vector<Cubic>& edge) {
                shape.outline.insert(shape.outline.end(), edge.begin(), edge.end());
            };
            // Clockwise on screen: top (left to right), right (down), bottom (right to
            // left), left (up).
            if (r == 0)
                append({line(tl, tr)});
            else
                append(horizontal[std::size_t((r - 1) * columns + c)]);
            if (c + 1 == columns)
                append({line(tr, br)});
            else
                append(vertical[std::size_t(r * (columns - 1) + c)]);
            if (r + 1 == rows)
                append({line(br, bl)});
            else
                append(reversed(horizontal[std::size_t(r * columns + c)]));
            if (c == 0)
                append({line(bl, tl)});
            else
                append(reversed(vertical[std::size_t(r * (columns - 1) + c - 1)]));
            cut.pieces.push_back(std::move(shape));
        }
    }
    return cut;
}

Box controlBox(const PieceShape& shape) {
    Box box{1e9, 1e9, -1e9, -1e9};
    for (const Cubic& c : shape.outline) {
        for (Pt p : {c.p0, c.c1, c.c2, c.p1}) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
    }
    return box;
}

}  // namespace assetgen::jigsaw
