// Recipes of the puzzle board's own art. The board frame is generated, not
// drawn, because its window must lie exactly over the puzzle picture and its
// tray nests exactly under the tray slots: both come from the game's tables.
#include <cstdio>
#include <string>

#include "game/pieces/piecetypes.h"
#include "game/pieces/tray.h"
#include "tools/assetgen/recipe.h"

namespace assetgen {
namespace {

// The frame is centred on the 480 x 320 content area like every full-screen
// backdrop, reaching into the letterbox margins.
constexpr double kContentW = 480, kContentH = 320;

std::string fmt(const char* f, double a, double b, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

std::string boardFrame(const RecipeInput& in) {
    const double w = in.size().w, h = in.size().h;
    const double ox = (w - kContentW) / 2, oy = (h - kContentH) / 2;  // content origin
    const double wx = pellimore::pictureLeft + ox, wy = pellimore::pictureTop + oy;
    const double ww = pellimore::pictureWidth, wh = pellimore::pictureHeight;

    // The tray panel hugs the slots with room for a tray-sized piece around each.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const pellimore::ContentPoint& p : pellimore::kTraySlots) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double nest = 19;  // nest radius in points

    std::string svg = in.svgSource(0);  // the frame's look: gradients and patterns
    const auto cut = svg.rfind("</svg>");
    if (cut == std::string::npos) throw AssetError(in.sourcePath(0) + ": no closing </svg>");
    svg.erase(cut);

    // Everything but the window, in the frame's colour and its dots.
    const std::string body =
        fmt("M0 0H%g V%g H0Z ", w, h) + fmt("M%g %gh%gv%g", wx, wy, ww, wh) + fmt("h%gZ", -ww, 0);
    svg += "<path fill-rule=\"evenodd\" fill=\"url(#frame)\" d=\"" + body + "\"/>\n";
    svg += "<path fill-rule=\"evenodd\" fill=\"url(#dots)\" d=\"" + body + "\"/>\n";
    // The window's rim lies just outside the window, so the picture is never
    // covered: its corner radius equals half its width, so the stroke's inner
    // corner stays square.
    svg += fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"2\" ", wx - 2, wy - 2,
               ww + 4, wh + 4) +
           "fill=\"none\" stroke=\"{{outline}}\" stroke-width=\"4\"/>\n";
    svg += fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"6\" ", wx - 6, wy - 6,
               ww + 12, wh + 12) +
           "fill=\"none\" stroke=\"{{bluelight}}\" stroke-width=\"3\" stroke-opacity=\"0.8\"/>\n";
    // The tray: a soft rounded panel with one nest per slot.
    svg +=
        fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"18\" ", ox + minX - nest - 5,
            oy + minY - nest - 6, maxX - minX + 2 * nest + 10, maxY - minY + 2 * nest + 12) +
        "fill=\"url(#tray)\" stroke=\"{{outline}}\" stroke-width=\"2\"/>\n";
    for (const pellimore::ContentPoint& p : pellimore::kTraySlots) {
        svg += fmt("<circle cx=\"%g\" cy=\"%g\" r=\"%g\" ", ox + p.x, oy + p.y + 1, nest) +
               "fill=\"url(#nest)\"/>\n";
        svg += fmt("<circle cx=\"%g\" cy=\"%g\" r=\"%g\" ", ox + p.x, oy + p.y, nest) +
               "fill=\"none\" stroke=\"{{bluedark}}\" stroke-opacity=\"0.35\" "
               "stroke-width=\"1.5\"/>\n";
    }
    svg += "<use href=\"#decor\"/>\n</svg>\n";
    return in.palette().substitute(svg, "board.frame");
}

}  // namespace

ASSETGEN_RECIPE("board.frame", boardFrame);

}  // namespace assetgen
