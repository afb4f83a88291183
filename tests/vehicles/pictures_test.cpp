// What the vehicle art looks like in a run: every generated sheet has the size
// its description gives at each variant, a body sprite keeps its canvas size on
// a 4x screen, and all ten rigs draw side by side. Set PELLIMORE_SCREENSHOTS to a
// folder to get the pictures as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_sheet.h"
#include "engine/display/rect.h"
#include "game/vehicles/cars.h"
#include "game/vehicles/carsprites/carsprites.h"
#include "support/harness.h"
#include "support/vehicle_lineup.h"

namespace pellimore {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header.
bool pngSize(const fs::path& file, int& width, int& height) {
    std::ifstream f(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    auto be = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    width = be(16);
    height = be(20);
    return head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
}

TEST(VehiclePictures, EveryGeneratedSheetMatchesItsDescriptionAtEveryVariant) {
    for (const carsprites::VehicleSheet& v : carsprites::vehicleSheets) {
        const Sheet& s = v.description->getSheet();
        for (const carsprites::ImageVariant& variant : carsprites::imageVariants) {
            const fs::path file = fs::path(PELLIMORE_ASSETS_DIR) /
                                  carsprites::variantFileName(v.imageFile, variant.suffix);
            int w = 0, h = 0;
            ASSERT_TRUE(pngSize(file, w, h)) << file;
            EXPECT_EQ(w, s.sheetContentWidth * variant.factor) << file;
            EXPECT_EQ(h, s.sheetContentHeight * variant.factor) << file;
        }
    }
}

TEST(VehiclePictures, BodyKeepsItsCanvasSizeOnAFourTimesScreen) {
    harness::Harness h(harness::headlessOptions(1920, 1280, 4));
    auto g = engine::Group::create();
    h.stage().insert(g);
    cars(h.rt()).makefiretruck(1, g, false, false);
    auto body = cars(h.rt()).part(1);
    ASSERT_NE(body->sheet(), nullptr);
    // The 1336 x 540 body pixels of the 4x file map onto 334 x 135 base units.
    EXPECT_EQ(body->sheet()->image().variant(), "@4x");
    EXPECT_EQ(body->sheet()->image().pixelWidth(), 2048);
    EXPECT_FLOAT_EQ(body->sheet()->pixelRatioX(), 4);
    EXPECT_FLOAT_EQ(body->width(), 338);
    EXPECT_FLOAT_EQ(body->height(), 188);
}

// Frame hashes of every frame of every vehicle sheet, each drawn as it is, stretched and faded,
// and turned, on a screen of content scale `scale`.
std::vector<std::uint64_t> everyFrameDrawn(int scale, bool framesOnly) {
    harness::Harness h(harness::headlessOptions(480 * scale, 320 * scale, scale));
    std::vector<std::uint64_t> hashes;
    for (const carsprites::VehicleSheet& v : carsprites::vehicleSheets) {
        const Sheet& s = v.description->getSheet();
        engine::SheetLayout layout;
        layout.sheetContentWidth = s.sheetContentWidth;
        layout.sheetContentHeight = s.sheetContentHeight;
        layout.framesOnly = framesOnly;
        for (const FrameRecord& f : s.frames)
            layout.frames.push_back({f.x, f.y, f.width, f.height, f.trimmed, f.sourceX, f.sourceY,
                                     f.sourceWidth, f.sourceHeight});
        auto sheet = engine::ImageSheet::create(h.rt(), std::string(v.imageFile), layout);
        if (framesOnly && v.vehicle == Vehicle::firetruck) {
            // Its frames leave the right third of the sheet empty.
            EXPECT_LT(sheet->image().heldWidth(), sheet->image().pixelWidth());
        }
        for (int k = 1; k <= sheet->frameCount(); ++k) {
            struct Way {
                float scale, alpha, rotation;
            };
            for (const Way& w : {Way{1, 1, 0}, Way{1.37f, 0.6f, 0}, Way{0.8f, 1, 17}}) {
                auto img = engine::Image::fromSheet(sheet, k);
                img->x = 240;
                img->y = 160;
                img->xScale = img->yScale = w.scale;
                img->alpha = w.alpha;
                img->rotation = w.rotation;
                h.stage().insert(img);
                h.frames(3);  // a steady fade gets its faded copy
                hashes.push_back(h.frameHash());
                img->removeSelf();
            }
        }
    }
    return hashes;
}

TEST(VehiclePictures, FramesDrawTheSameWhenOnlyTheFramedPartIsHeld) {
    for (int scale : {2, 4}) {
        SCOPED_TRACE(scale);
        const std::vector<std::uint64_t> whole = everyFrameDrawn(scale, false);
        const std::vector<std::uint64_t> framed = everyFrameDrawn(scale, true);
        ASSERT_EQ(framed.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(framed[i], whole[i]) << i;
    }
}

TEST(VehiclePictures, AllTenRigsDrawSideBySideAtContentScaleTwo) {
    harness::Harness h(harness::headlessOptions(960, 640, 2));
    Cars& c = cars(h.rt());
    auto sky = engine::Rect::create(240, 160, 480, 320);
    sky->fill = {0.83f, 0.95f, 1, 1};
    h.stage().insert(sky);
    harness::makeRigLineUp(c, h.stage());
    for (int f = 0; f < 20; ++f) {
        harness::animateRigs(c);
        h.frames(1);
    }
    // Each rig covers its own middle with paint, not the sky.
    for (const harness::RigPlacement& p : harness::rigLineUp()) {
        const engine::Color at = h.pixel(p.x, p.y);
        EXPECT_FALSE(harness::near(at, sky->fill, 8)) << rigName(p.vehicle);
    }
    if (const auto dir = harness::screenshotFolder()) h.screenshot(*dir / "vehicles-lineup.png");
}

}  // namespace
}  // namespace pellimore
