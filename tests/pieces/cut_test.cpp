// The generated masks against the piece tables: placed the way the board
// places them (centre at the frame's centre plus `maskoffset` x `resfactor`),
// they cover every picture pixel exactly once, up to anti-aliasing, and each
// stays inside its own frame.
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

// Loads a generated PNG as RGBA bytes; fails the test when it is missing.
Surface loadRgba(const std::string& name) {
    const std::string path = std::string(PELLIMORE_ASSETS_DIR) + "/" + name;
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct CutCase {
    int count;
    ResolutionVariant resolution;
};

class Cut : public testing::TestWithParam<CutCase> {};

TEST_P(Cut, MasksTileThePictureAndStayInTheirFrames) {
    const auto [count, res] = GetParam();
    const PieceLayout& layout = *pieceLayout(count);
    const int f = res.resfactor;
    const int width = pictureWidth * f, height = pictureHeight * f;
    std::vector<float> coverage(std::size_t(width * height), 0.f);

    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(maskName(count, k, res.ressuffix));
        Surface mask = loadRgba(maskName(count, k, res.ressuffix));
        ASSERT_TRUE(mask) << IMG_GetError();
        const PieceRow& row = layout.piece(k);
        // Mask centre = frame centre + maskoffset, in picture pixels.
        const int centreX = (2 * row.frame.x + row.frame.width + 2 * row.maskoffset.x) * f;
        const int centreY = (2 * row.frame.y + row.frame.height + 2 * row.maskoffset.y) * f;
        ASSERT_EQ(centreX % 2, mask->w % 2) << "the mask's centre falls between pixels";
        ASSERT_EQ(centreY % 2, mask->h % 2) << "the mask's centre falls between pixels";
        const int left = (centreX - mask->w) / 2, top = (centreY - mask->h) / 2;
        // The mask covers its whole frame, so no part of the frame is cut off by the mask's edge.
        EXPECT_LE(left, row.frame.x * f);
        EXPECT_LE(top, row.frame.y * f);
        EXPECT_GE(left + mask->w, (row.frame.x + row.frame.width) * f);
        EXPECT_GE(top + mask->h, (row.frame.y + row.frame.height) * f);

        int outsideFrame = 0, belowPicture = 0;
        const auto* pixels = static_cast<const Uint8*>(mask->pixels);
        for (int y = 0; y < mask->h; ++y) {
            for (int x = 0; x < mask->w; ++x) {
                const Uint8 alpha = pixels[y * mask->pitch + x * 4 + 3];
                if (alpha == 0) continue;
                const int px = left + x, py = top + y;
                if (px < row.frame.x * f || px >= (row.frame.x + row.frame.width) * f ||
                    py < row.frame.y * f || py >= (row.frame.y + row.frame.height) * f)
                    ++outsideFrame;
                if (px < 0 || py < 0 || px >= width || py >= height) {
                    ++belowPicture;
                    continue;
                }
                coverage[std::size_t(py * width + px)] += float(alpha) / 255.f;
            }
        }
        EXPECT_EQ(outsideFrame, 0);
        EXPECT_EQ(belowPicture, 0) << "a piece shows the strip below the picture";
    }

    // Exactly once everywhere: at most a few percent off on anti-aliased edge pixels,
    // never a gap or an overlap.
    int edgePixels = 0;
    float worst = 0;
    for (int i = 0; i < width * height; ++i) {
        const float off = std::abs(coverage[std::size_t(i)] - 1.f);
        worst = std::max(worst, off);
        if (off > 0.02f) ++edgePixels;
    }
    EXPECT_LT(worst, 0.12f) << "a pixel is covered " << worst << " away from once";
    EXPECT_LT(edgePixels, width * height / 500) << "too many pixels off by more than 2%";
}

INSTANTIATE_TEST_SUITE_P(AllCounts, Cut,
                         testing::Values(CutCase{9, resolution2x}, CutCase{9, resolution4x},
                                         CutCase{12, resolution2x}, CutCase{12, resolution4x},
                                         CutCase{16, resolution2x}, CutCase{16, resolution4x},
                                         CutCase{20, resolution2x}, CutCase{20, resolution4x},
                                         CutCase{24, resolution2x}, CutCase{24, resolution4x}),
                         [](const testing::TestParamInfo<CutCase>& info) {
                             return std::to_string(info.param.count) + "pieces" +
                                    std::to_string(info.param.resolution.resfactor) + "x";
                         });

}  // namespace
}  // namespace pellimore
