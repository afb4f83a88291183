// Pixels packed as runs come back exactly, whatever the rows hold.
#include "engine/display/pixel_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Packs and unpacks pictures chosen to stress the run boundaries: no repeats at all, one colour
// carried over row ends, a single column, and pixels whose alpha is 0 but whose colour bits differ
// and must survive.
TEST(PixelRuns, UnpackGivesBackEveryPixel) {
    struct Case {
        const char* what;
        int width, height;
        std::function<std::uint32_t(int x, int y)> pixel;
    };
    const Case cases[] = {
        {"all clear", 17, 5, [](int, int) { return 0u; }},
        {"no two alike", 17, 5,
         [](int x, int y) { return 0xff000000u | std::uint32_t(x * 7919 + y * 104729); }},
        {"runs of 1 to 5 pixels", 31, 4,
         [](int x, int y) {
             // Columns 0, 1..2, 3..5, 6..9 and 10..14 form runs of 1 to 5 equal pixels. From
             // column 15 on, 5 + x changes at each step, so no further runs form.
             const int run = x < 1 ? 0 : x < 3 ? 1 : x < 6 ? 2 : x < 10 ? 3 : x < 15 ? 4 : 5 + x;
             return 0x80000000u | std::uint32_t(run * 3 + y);
         }},
        {"clear pixels of different colours", 9, 3,
         [](int x, int y) { return std::uint32_t((x / 2) * 0x010203 + y); }},
        {"one column", 1, 7, [](int, int y) { return 0xff0000ffu + std::uint32_t(y / 3); }},
        {"a run across the row ends", 4, 6, [](int, int y) { return y < 3 ? 0x12345678u : 0u; }},
        {"the top bit in the pixels", 6, 2,
         [](int x, int) { return 0x80000000u | std::uint32_t(x); }},
    };
    for (const Case& c : cases) {
        engine::SurfacePtr in(engine::makeArgbSurface(c.width, c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                static_cast<std::uint32_t*>(in->pixels)[y * in->pitch / 4 + x] = c.pixel(x, y);
        const engine::PixelRuns runs = engine::PixelRuns::pack(*in);
        const engine::SurfacePtr out = runs.unpack();
        // These stop the test at once, since the comparison below would read past the end of a
        // smaller surface.
        ASSERT_EQ(out->w, c.width) << c.what;
        ASSERT_EQ(out->h, c.height) << c.what;
        // Compared row by row over width * 4 bytes, each surface with its own pitch, so padding
        // after a row is not taken for picture data.
        for (int y = 0; y < c.height; ++y)
            EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(in->pixels) + y * in->pitch,
                                  static_cast<std::uint8_t*>(out->pixels) + y * out->pitch,
                                  std::size_t(c.width) * 4),
                      0)
                << c.what << ", row " << y;
    }
}

TEST(PixelRuns, AMostlyClearPictureTakesASmallPartOfItsSize) {
    engine::SurfacePtr in(engine::makeArgbSurface(400, 300));
    auto* p = static_cast<std::uint32_t*>(in->pixels);
    // A grid of thin lines. The colour changes with x, so the 400 pixels of a horizontal line are
    // all different and only the clear gaps between lines can shrink.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            p[y * in->pitch / 4 + x] = (y % 40 == 0 || x % 50 == 0) ? 0xff204060u + x : 0u;
    // The limit is 480000 / 5 = 96000 bytes. The grid has 5536 coloured pixels, 22144 bytes
    // unpacked, which leaves the rest for describing the runs.
    EXPECT_LT(engine::PixelRuns::pack(*in).bytes(), std::size_t(400 * 300 * 4) / 5);
}

}  // namespace
