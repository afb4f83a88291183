// The generated masks against the piece tables, placed the way the board places
// them: each piece's anchor on its target, the mask's centre at the frame's
// centre plus `maskoffset` x `resfactor`. Finished, the board shows every point
// of the picture's place exactly once; in the tray, the middle of every piece
// answers a tap.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/pieces/piecesets.h"

namespace pellimore {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads a generated PNG as RGBA bytes; null when it is missing.
Surface loadRgba(const std::string& name) {
    const std::string path = std::string(PELLIMORE_ASSETS_DIR) + "/" + name;
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The finished board: the picture's place is x 95 to 480 and y 0 to 320. At 20
// and 24 pieces the targets put the left column a point to the right (pieces
// 1, 7, 13 and 19 of 24, every piece of 20), which leaves the strip x 95 to 96.
constexpr int kBoardLeft = 95, kBoardRight = 480, kBoardTop = 0, kBoardBottom = 320;

struct CutCase {
    int count;
    ResolutionVariant resolution;
    int uncoveredStripRight;  // content x up to which the left edge may stay bare
    double trayscale;
};

// A mask as the board lays it: its top-left pixel in content pixels.
struct PlacedMask {
    Surface surface;
    int left = 0, top = 0;
    int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;  // content pixels
    bool centredOnPixel = false;  // the mask's centre falls on a pixel boundary, not between
    Uint8 alpha(int x, int y) const {
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        return pixels[y * surface->pitch + x * 4 + 3];
    }
};

PlacedMask placeMask(const PieceRow& row, int count, int k, const ResolutionVariant& res) {
    PlacedMask m;
    m.surface = loadRgba(maskName(count, k, res.ressuffix));
    if (!m.surface) return m;
    const int f = res.resfactor;
    // Placed, the frame's top-left corner lies at target - anchor.
    m.frameLeft = (row.target.x - row.pieceanchor.x) * f;
    m.frameTop = (row.target.y - row.pieceanchor.y) * f;
    m.frameRight = m.frameLeft + row.frame.width * f;
    m.frameBottom = m.frameTop + row.frame.height * f;
    // Twice the mask's centre, in content pixels: frame centre plus the offset.
    const int centreX2 = 2 * m.frameLeft + row.frame.width * f + 2 * row.maskoffset.x * f;
    const int centreY2 = 2 * m.frameTop + row.frame.height * f + 2 * row.maskoffset.y * f;
    m.centredOnPixel = (centreX2 - m.surface->w) % 2 == 0 && (centreY2 - m.surface->h) % 2 == 0;
    m.left = (centreX2 - m.surface->w) / 2;
    m.top = (centreY2 - m.surface->h) / 2;
    return m;
}

class Cut : public testing::TestWithParam<CutCase> {};

TEST_P(Cut, FinishedBoardShowsEveryPointOnce) {
    const CutCase& c = GetParam();
    const PieceLayout& layout = *pieceLayout(c.count);
    const int f = c.resolution.resfactor;
    const int width = (kBoardRight - kBoardLeft) * f, height = (kBoardBottom - kBoardTop) * f;
    std::vector<float> coverage(std::size_t(width * height), 0.f);

    for (int k = 1; k <= c.count; ++k) {
        SCOPED_TRACE(maskName(c.count, k, c.resolution.ressuffix));
        const PlacedMask m = placeMask(layout.piece(k), c.count, k, c.resolution);
        ASSERT_TRUE(m.surface) << IMG_GetError();
        ASSERT_TRUE(m.centredOnPixel) << "the mask's centre falls between pixels";
        // The mask covers its whole frame, so no part of the piece is cut off by its edge.
        EXPECT_LE(m.left, m.frameLeft);
        EXPECT_LE(m.top, m.frameTop);
        EXPECT_GE(m.left + m.surface->w, m.frameRight);
        EXPECT_GE(m.top + m.surface->h, m.frameBottom);

        int outsideFrame = 0, outsideBoard = 0;
        for (int y = 0; y < m.surface->h; ++y) {
            for (int x = 0; x < m.surface->w; ++x) {
                const Uint8 alpha = m.alpha(x, y);
                if (alpha == 0) continue;
                const int px = m.left + x, py = m.top + y;
                if (px < m.frameLeft || px >= m.frameRight || py < m.frameTop ||
                    py >= m.frameBottom) {
                    ++outsideFrame;
                    continue;
                }
                const int bx = px - kBoardLeft * f, by = py - kBoardTop * f;
                if (bx < 0 || by < 0 || bx >= width || by >= height) {
                    ++outsideBoard;
                    continue;
                }
                coverage[std::size_t(by * width + bx)] += float(alpha) / 255.f;
            }
        }
        EXPECT_EQ(outsideFrame, 0) << "the mask shows where the piece has no picture";
        EXPECT_EQ(outsideBoard, 0) << "a piece shows past the picture's place";
    }

    // Exactly once everywhere but the bare strip: at most a few percent off on anti-aliased
    // edge pixels, never a gap nor an overlap.
    const int stripPixels = (c.uncoveredStripRight - kBoardLeft) * f;
    int gaps = 0, overlaps = 0;
    float worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = stripPixels; x < width; ++x) {
            const float cover = coverage[std::size_t(y * width + x)];
            worst = std::max(worst, std::abs(cover - 1.f));
            if (cover < 0.5f) ++gaps;
            if (cover > 1.5f) ++overlaps;
        }
    }
    EXPECT_EQ(gaps, 0) << "pixels of the picture no piece shows";
    EXPECT_EQ(overlaps, 0) << "pixels two pieces show";
    EXPECT_LT(worst, 0.12f) << "a pixel is covered " << worst << " away from once";
}

TEST_P(Cut, TrayPieceAnswersATapOnItsMiddle) {
    const CutCase& c = GetParam();
    const PieceLayout& layout = *pieceLayout(c.count);
    const int f = c.resolution.resfactor;
    // A disc 6 points across at tray size round the anchor, which sits on the slot's centre.
    const double radius = 3 / c.trayscale * f;
    for (int k = 1; k <= c.count; ++k) {
        SCOPED_TRACE(maskName(c.count, k, c.resolution.ressuffix));
        const PieceRow& row = layout.piece(k);
        const PlacedMask m = placeMask(row, c.count, k, c.resolution);
        ASSERT_TRUE(m.surface) << IMG_GetError();
        const double ax = row.target.x * f - m.left, ay = row.target.y * f - m.top;
        int holes = 0;
        for (int y = int(ay - radius) - 1; y <= int(ay + radius) + 1; ++y) {
            for (int x = int(ax - radius) - 1; x <= int(ax + radius) + 1; ++x) {
                if (std::hypot(x + 0.5 - ax, y + 0.5 - ay) > radius) continue;
                ASSERT_TRUE(x >= 0 && y >= 0 && x < m.surface->w && y < m.surface->h);
                if (m.alpha(x, y) < 250) ++holes;
            }
        }
        EXPECT_EQ(holes, 0) << "pixels round the anchor that a tap would fall through";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllCounts, Cut,
    testing::Values(CutCase{9, resolution2x, 95, 0.2}, CutCase{9, resolution4x, 95, 0.2},
                    CutCase{12, resolution2x, 95, 0.25}, CutCase{12, resolution4x, 95, 0.25},
                    CutCase{16, resolution2x, 95, 0.25}, CutCase{16, resolution4x, 95, 0.25},
                    CutCase{20, resolution2x, 96, 0.25}, CutCase{20, resolution4x, 96, 0.25},
                    CutCase{24, resolution2x, 96, 0.3}, CutCase{24, resolution4x, 96, 0.3}),
    [](const testing::TestParamInfo<CutCase>& info) {
        return std::to_string(info.param.count) + "pieces" +
               std::to_string(info.param.resolution.resfactor) + "x";
    });

}  // namespace
}  // namespace pellimore
