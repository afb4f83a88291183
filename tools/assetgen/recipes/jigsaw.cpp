// Piece masks and outline drawings, cut from the piece tables by jigsaw_cut.
//   "pieces.mask"    param "<count>:<piece>": white piece shape in alpha, on a
//                    canvas whose centre lies `maskoffset` away from the frame's
//                    centre and which is large enough to cover the whole frame.
//   "pieces.outline" param "<count>": every piece's edge, where the board puts it.
#include <cmath>
#include <cstdio>

#include "game/pieces/piecesets.h"
#include "tools/assetgen/recipe.h"
#include "tools/assetgen/recipes/jigsaw_assets.h"
#include "tools/assetgen/recipes/jigsaw_cut.h"

namespace assetgen {
namespace {

const pellimore::PieceLayout& layoutOf(int count, const std::string& param) {
    const pellimore::PieceLayout* layout = pellimore::pieceLayout(count);
    if (!layout)
        throw AssetError("recipe param \"" + param + "\": no piece count " + std::to_string(count));
    return *layout;
}

void tracePiece(cairo_t* cr, const jigsaw::PieceShape& shape) {
    cairo_move_to(cr, shape.outline.front().p0.x, shape.outline.front().p0.y);
    for (const jigsaw::Cubic& c : shape.outline)
        cairo_curve_to(cr, c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.p1.x, c.p1.y);
    cairo_close_path(cr);
}

void drawMask(cairo_t* cr, const RecipeInput& in) {
    int count = 0, piece = 0;
    if (std::sscanf(in.param().c_str(), "%d:%d", &count, &piece) != 2)
        throw AssetError("recipe \"pieces.mask\": param \"" + in.param() + "\" is not count:piece");
    const pellimore::PieceLayout& layout = layoutOf(count, in.param());
    if (piece < 1 || piece > count)
        throw AssetError("recipe \"pieces.mask\": no piece " + in.param());
    const pellimore::PieceRow& row = layout.piece(piece);
    const jigsaw::Cut cut = jigsaw::makeCut(layout);
    const MaskPlacement place = maskPlacement(row);
    // The cut is in board points; the mask travels with the piece, so it is cut where the
    // piece lies once placed: the mask's centre is the placed frame's centre plus the offset.
    const pellimore::PieceRect placed = jigsaw::placedFrame(row);
    const double centreX = place.centreX + placed.x - row.frame.x;
    const double centreY = place.centreY + placed.y - row.frame.y;
    cairo_translate(cr, place.width / 2.0 - centreX, place.height / 2.0 - centreY);
    // Only the frame has picture to show: where a shifted piece leaves a strip of the
    // picture's place uncovered, its mask stops at its frame too.
    cairo_rectangle(cr, placed.x, placed.y, placed.width, placed.height);
    cairo_clip(cr);
    tracePiece(cr, cut.pieces[std::size_t(piece - 1)]);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void drawOutline(cairo_t* cr, const RecipeInput& in) {
    const int count = std::atoi(in.param().c_str());
    const pellimore::PieceLayout& layout = layoutOf(count, in.param());
    const jigsaw::Cut cut = jigsaw::makeCut(layout);
    // The cut is in board points, as the placed pieces lie; the outline's left
    // edge lies at content x 290 - 388 / 2.
    const double left = pellimore::outlineCentreX - pellimore::outlineWidth / 2.0;
    const double top = pellimore::outlineCentreY - pellimore::outlineHeight / 2.0;
    auto traceAll = [&] {
        cairo_save(cr);
        cairo_translate(cr, -left, -top);
        for (int k = 1; k <= count; ++k) tracePiece(cr, cut.pieces[std::size_t(k - 1)]);
        cairo_restore(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A soft light groove under a dark line reads on light and dark pictures alike.
    // Each layer is drawn opaque in a group and faded once, so shared edges do not darken.
    const Rgb light = in.palette().rgb("cream");
    const Rgb dark = in.palette().rgb("outline");
    cairo_push_group(cr);
    traceAll();
    cairo_set_source_rgb(cr, light.r, light.g, light.b);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
    cairo_push_group(cr);
    traceAll();
    cairo_set_source_rgb(cr, dark.r, dark.g, dark.b);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.7);
}

}  // namespace

MaskPlacement maskPlacement(const pellimore::PieceRow& row) {
    MaskPlacement p;
    p.width = row.frame.width + 2 * std::abs(row.maskoffset.x) + 2 * maskMargin;
    p.height = row.frame.height + 2 * std::abs(row.maskoffset.y) + 2 * maskMargin;
    p.centreX = row.frame.x + row.frame.width / 2.0 + row.maskoffset.x;
    p.centreY = row.frame.y + row.frame.height / 2.0 + row.maskoffset.y;
    return p;
}

std::vector<AssetSpec> jigsawRows() {
    std::vector<AssetSpec> rows;
    for (const pellimore::PieceLayout& layout : pellimore::pieceLayouts) {
        for (int k = 1; k <= layout.count; ++k) {
            const MaskPlacement p = maskPlacement(layout.piece(k));
            // Masks exist only at the two picture resolutions: "12p1@2x.png", "12p1@4x.png".
            rows.push_back({std::to_string(layout.count) + "p" + std::to_string(k) + ".png",
                            {p.width, p.height},
                            Format::Png,
                            "pieces.mask",
                            {},
                            std::to_string(layout.count) + ":" + std::to_string(k),
                            {2, 4}});
        }
        rows.push_back({pellimore::outlineName(layout.count),
                        {pellimore::outlineWidth, pellimore::outlineHeight},
                        Format::Png,
                        "pieces.outline",
                        {},
                        std::to_string(layout.count)});
    }
    return rows;
}

ASSETGEN_RECIPE("pieces.mask", drawMask);
ASSETGEN_RECIPE("pieces.outline", drawOutline);

}  // namespace assetgen
