// Pictures that must fit the game's geometry: the board frame's window over
// the puzzle picture and its tray nests under the slots, and the scrolling
// strips, which lie side by side and must not show a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/piece_rules.h"
#include "game/pieces/piecetypes.h"
#include "tools/assetgen/image_io.h"

namespace {

const std::string kAssets = PELLIMORE_ASSETS_DIR;

using Rgba = assetgen::RgbaImage;

Rgba readPng(const std::string& path) {
    return assetgen::decodePng(path).value_or(Rgba{});
}

// The frame is centred on the 480 x 320 content area, like the splash.
constexpr double kFrameLeft = -106.5, kFrameTop = -20;

TEST(BoardFrame, WindowIsClearOverThePictureAndTheFrameOpaqueAroundIt) {
    using namespace pellimore;
    for (int scale : {1, 2, 4}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const Rgba f = readPng(kAssets + "/" +
                               (scale == 1 ? std::string("puzzleback2.png")
                                           : "puzzleback2@" + std::to_string(scale) + "x.png"));
        ASSERT_EQ(f.w, 693 * scale);
        // The window in frame pixels; at 1x its edges fall on half pixels.
        const double l = (pictureLeft - kFrameLeft) * scale, t = (pictureTop - kFrameTop) * scale;
        const double r = l + pictureWidth * scale, b = t + pictureHeight * scale;
        int covered = 0, open = 0;
        for (int y = int(std::ceil(t)); y < int(std::floor(b)); ++y)
            for (int x = int(std::ceil(l)); x < int(std::floor(r)); ++x)
                covered += f.alpha(x, y) != 0;
        EXPECT_EQ(covered, 0) << "pixels of the frame over the picture";
        // A band just outside the window (the rim) and the far margins are solid.
        const int rim = scale;  // one point outside
        for (int y = 0; y < f.h; ++y)
            for (int x : {int(std::floor(l)) - rim - 1, int(std::ceil(r)) + rim, 0, f.w - 1})
                open += f.alpha(x, y) != 255;
        for (int x = 0; x < f.w; ++x)
            for (int y : {int(std::floor(t)) - rim - 1, int(std::ceil(b)) + rim})
                open += f.alpha(x, y) != 255;
        EXPECT_EQ(open, 0) << "see-through pixels where the frame must hide the scene";
    }
}

TEST(BoardFrame, EveryTraySlotHasItsNestInTheVisibleTray) {
    // A nest is lighter than the tray around it: its centre pixel must be the
    // light nest colour, not the frame's blue.
    const Rgba f = readPng(kAssets + "/puzzleback2@2x.png");
    ASSERT_GT(f.w, 0);
    for (const auto& slot : pellimore::board::kTraySlots) {
        const int x = int((slot.x - kFrameLeft) * 2), y = int((slot.y - kFrameTop) * 2);
        SCOPED_TRACE("slot at " + std::to_string(slot.x) + "," + std::to_string(slot.y));
        const std::uint8_t* p = &f.px[(static_cast<size_t>(y) * f.w + x) * 4];
        EXPECT_GT(p[0] + p[1] + p[2], 3 * 200) << "the nest's light centre";
    }
}

TEST(ScrollingStrips, StripsJoinWithoutASeam) {
    struct Case {
        const char* file;
        bool clearEdges;  // true: nothing may touch the edges; false: the edges must match
    } const cases[] = {
        {"trees@2x.png", true},
        {"texture@2x.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Rgba s = readPng(kAssets + "/" + c.file);
        ASSERT_GT(s.w, 0);
        int bad = 0;
        for (int y = 0; y < s.h; ++y) {
            const int a = s.alpha(0, y), z = s.alpha(s.w - 1, y);
            if (c.clearEdges)
                bad += a != 0 || z != 0;
            else
                bad += std::abs(a - z) > 64;
        }
        EXPECT_EQ(bad, 0) << "rows where the left and right edges do not join";
    }
}

}  // namespace
