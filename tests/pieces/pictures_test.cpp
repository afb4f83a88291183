// Puzzle pictures show each record's vehicles where the reward scene puts
// them: around every on-screen vehicle's position the picture differs from
// its bare cover, at both piece-sheet resolutions.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/pieces/piecetypes.h"
#include "game/puzzles/puzzles.h"

namespace pellimore {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface loadRgba(const std::string& name) {
    Surface raw(IMG_Load((std::string(PELLIMORE_ASSETS_DIR) + "/" + name).c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Mean absolute channel difference of two pictures over a box (picture points).
double difference(const SDL_Surface& a, const SDL_Surface& b, int factor, double cx, double cy,
                  double half) {
    double sum = 0;
    int n = 0;
    const int x0 = std::max(0, int((cx - half) * factor)),
              x1 = std::min(a.w, int((cx + half) * factor));
    const int y0 = std::max(0, int((cy - half) * factor)),
              y1 = std::min(a.h, int((cy + half) * factor));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto* pa = static_cast<const Uint8*>(a.pixels) + y * a.pitch + x * 4;
            const auto* pb = static_cast<const Uint8*>(b.pixels) + y * b.pitch + x * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(pa[c]) - int(pb[c]));
            n += 3;
        }
    }
    return n ? sum / n : 0;
}

class Picture : public testing::TestWithParam<int> {};

TEST_P(Picture, ShowsEveryOnScreenVehicleAtItsEntry) {
    const SceneConfig& c = *sceneconfig(GetParam());
    const std::string cover(c.coverpicture);
    for (const char* suffix : {"@2x", "@4x"}) {
        const int factor = suffix[1] - '0';
        Surface picture = loadRgba(pictureName(c.puzzlenumber, suffix));
        Surface backdrop = loadRgba(cover.substr(0, cover.size() - 4) + suffix + ".jpg");
        ASSERT_TRUE(picture && backdrop) << IMG_GetError();
        ASSERT_EQ(picture->w, pictureWidth * factor);
        ASSERT_EQ(picture->h, pictureHeight * factor);
        ASSERT_EQ(backdrop->w, picture->w);
        for (Vehicle v : vehicleOrder) {
            const VehicleEntry& e = c.entry(v);
            // Vehicles waiting off the board are not in the picture.
            const double x = e.x - pictureLeft, y = e.y - pictureTop;
            if (!e.on || x < 0 || x > pictureWidth || y < 0 || y > pictureHeight) continue;
            const double half = 12 * e.scale;  // a box well inside the smallest body
            EXPECT_GT(difference(*picture, *backdrop, factor, x, y, half), 12.0)
                << vehicleName(v) << " is missing at (" << e.x << ", " << e.y << ") in "
                << pictureName(c.puzzlenumber, suffix);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, Picture, testing::Range(1, puzzleCount + 1));

}  // namespace
}  // namespace pellimore
