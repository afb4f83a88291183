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

}  // namespace

Cut makeCut(const pellimore::PieceLayout& layout) {
    using pellimore::PieceRect;
    const int columns = layout.columns, rows = layout.rows;
    Cut cut;
    cut.count = layout.count;
    // Equal cells, on the half point.
    for (int c = 0; c <= columns; ++c)
        cut.columnEdges.push_back(std::round(2.0 * pellimore::pictureWidth * c / columns) / 2);
    for (int r = 0; r <= rows; ++r)
        cut.rowEdges.push_back(std::round(2.0 * pellimore::pictureHeight * r / rows) / 2);

    auto frame = [&](int c, int r) -> const PieceRect& {
        return layout.piece(r * columns + c + 1).frame;
    };
    const double cellW = double(pellimore::pictureWidth) / columns;
    const double cellH = double(pellimore::pictureHeight) / rows;
    const double wanted = 0.36 * std::min(cellW, cellH);  // tab size before it meets its frame
    const double pad = 3;  // points between a tab's head and the frame's edge
    Jitter jitter{std::uint32_t(layout.count) * 2654435761u};

    // Picks the tab's side and size so that the head stays inside the frame of
    // the piece that carries it. roomPlus/roomMinus: room beyond the edge on
    // the + and - side (in the neighbour cell, inside the carrier's frame).
    auto chooseTab = [&](int preferred, double roomPlus, double roomMinus, double& size,
                         int& side) {
        double sizeWanted = wanted * (1 + 0.08 * jitter.next());
        auto fits = [&](double room) { return sizeWanted * tabDepth + pad <= room; };
        side = preferred;
        if (!fits(side > 0 ? roomPlus : roomMinus) && fits(side > 0 ? roomMinus : roomPlus))
            side = -side;
        double room = side > 0 ? roomPlus : roomMinus;
        size = std::min(sizeWanted, (room - pad) / tabDepth);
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
            double size = 0;
            int side = 0;
            chooseTab((c + r) % 2 == 0 ? 1 : -1, roomRight, roomLeft, size, side);
            double centre = 0.5 + 0.06 * jitter.next();
            // Travelling down (+y), the left-hand normal points to +x... in screen terms
            // (y down) it is (u.y, -u.x) = (1, 0): +x. So side +1 bulges right.
            vertical[std::size_t(r * (columns - 1) + c)] =
                tabEdge({x, cut.rowEdges[std::size_t(r)]}, {x, cut.rowEdges[std::size_t(r + 1)]},
                        centre, size, side);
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
            double size = 0;
            int side = 0;
            chooseTab((c + r) % 2 == 0 ? -1 : 1, roomDown, roomUp, size, side);
            double centre = 0.5 + 0.06 * jitter.next();
            // Travelling right (+x), (u.y, -u.x) = (0, -1) points up: so bulging down
            // needs the opposite side.
            horizontal[std::size_t(r * columns + c)] =
                tabEdge({cut.columnEdges[std::size_t(c)], y},
                        {cut.columnEdges[std::size_t(c + 1)], y}, centre, size, -side);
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
