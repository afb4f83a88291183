// The vehicle sheet tables: frames inside their sheets, one canvas per sheet,
// name lookup, and rig parts that line up with the frames they stand for.
#include "game/vehicles/carsprites/carsprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/vehicles/carsprites/rigs.h"

namespace pellimore::carsprites {
namespace {

// What one sheet must look like. bodyFrame counts from 1, as the frame numbers do, so 7 is the
// last frame of a sheet of seven. The canvas is the untrimmed size that all frames of the sheet
// share.
struct SheetFacts {
    const VehicleSheet* sheet;
    int frames;
    int bodyFrame;
    int width, height;  // sheet
    int canvasWidth, canvasHeight;
};

// The shape of each sheet as the game design lists it, kept apart from the frame
// tables so a slip in either shows.
const SheetFacts kSheets[] = {
    {&vehicleSheets[0], 7, 7, 512, 256, 338, 188}, {&vehicleSheets[1], 7, 7, 256, 128, 203, 113},
    {&vehicleSheets[2], 5, 3, 512, 128, 291, 102}, {&vehicleSheets[3], 5, 5, 512, 128, 276, 155},
    {&vehicleSheets[4], 5, 5, 512, 128, 278, 155}, {&vehicleSheets[5], 5, 3, 512, 128, 291, 102},
    {&vehicleSheets[6], 5, 5, 256, 256, 225, 225}, {&vehicleSheets[7], 3, 3, 512, 256, 328, 162},
    {&vehicleSheets[8], 3, 3, 512, 256, 328, 162}, {&vehicleSheets[9], 8, 4, 512, 256, 225, 225},
};

TEST(CarSprites, EveryFrameLiesInsideItsSheetAndSharesTheCanvas) {
    for (const SheetFacts& facts : kSheets) {
        SCOPED_TRACE(facts.sheet->name);
        const Sheet& s = facts.sheet->description->getSheet();
        EXPECT_EQ(s.sheetContentWidth, facts.width);
        EXPECT_EQ(s.sheetContentHeight, facts.height);
        // A wrong count ends the whole test here, so the sheets after this one go unchecked.
        ASSERT_EQ(static_cast<int>(s.frames.size()), facts.frames);
        for (std::size_t k = 0; k < s.frames.size(); ++k) {
            const FrameRecord& f = s.frames[k];
            SCOPED_TRACE(k + 1);
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_GT(f.width, 0);
            EXPECT_GT(f.height, 0);
            // A frame may end exactly on the sheet's edge: x 400 with width 112 fits a sheet 512
            // wide.
            EXPECT_LE(f.x + f.width, s.sheetContentWidth);
            EXPECT_LE(f.y + f.height, s.sheetContentHeight);
            EXPECT_TRUE(f.trimmed);
            EXPECT_EQ(f.sourceWidth, facts.canvasWidth);
            EXPECT_EQ(f.sourceHeight, facts.canvasHeight);
            // A frame may reach at most one pixel past its canvas (the car bodies do).
            EXPECT_LE(f.sourceX + f.width, facts.canvasWidth + 1);
            // There is no spare pixel downwards: on the 338 x 188 canvas a frame may reach 339
            // across but only 188 down.
            EXPECT_LE(f.sourceY + f.height, facts.canvasHeight);
        }
        // The rig's body sprite shows the body frame.
        EXPECT_EQ(rigLayout(facts.sheet->vehicle).parts[0].sequence.frames[0], facts.bodyFrame);
    }
}

TEST(CarSprites, FramesDoNotOverlapInsideASheet) {
    for (const VehicleSheet& v : vehicleSheets) {
        SCOPED_TRACE(v.name);
        const auto& frames = v.description->getSheet().frames;
        for (std::size_t a = 0; a < frames.size(); ++a)
            for (std::size_t b = a + 1; b < frames.size(); ++b) {
                const FrameRecord& p = frames[a];
                const FrameRecord& q = frames[b];
                // Two frames are apart when one ends at or before the other's start on either
                // axis. Touching edges pass: a frame at x 0, 10 wide, and one at x 10 do not
                // overlap.
                const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x ||
                                   p.y + p.height <= q.y || q.y + q.height <= p.y;
                EXPECT_TRUE(apart) << "frames " << a + 1 << " and " << b + 1;
            }
    }
}

TEST(CarSprites, FrameIndexFindsEveryNameAndNothingElse) {
    struct Case {
        const SheetDescription* d;
        std::string_view name;
        std::optional<int> number;
    };
    // The misses are near ones: a number left out of the penguin's wing names, a capital letter,
    // and an empty name. A lookup that ignored case or took the closest name would fail here.
    const Case cases[] = {
        {&fire, "fire truck", 7},
        {&fire, "fire truck orange siren", 4},
        {&police, "police siren red", 6},
        {&tractor, "tractor R wheel", 2},
        {&penguin, "wings penguin 4", 8},
        {&penguin, "wings penguin 3", std::nullopt},
        {&fire, "Fire truck", std::nullopt},
        {&plane1, "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.d->getFrameIndex(c.name), c.number) << c.name;

    for (const VehicleSheet& v : vehicleSheets) {
        std::set<std::string_view> names;
        for (const NamedFrame& n : v.description->frameIndex) {
            names.insert(n.name);
            EXPECT_EQ(v.description->getFrameIndex(n.name), n.number);
        }
        // The set drops repeated names, so the sizes agree only if there are as many different
        // names as frames.
        EXPECT_EQ(names.size(), v.description->getSheet().frames.size()) << v.name;
    }
}

TEST(CarSprites, WheelImagesSitOnTheSheetsOwnWheelFrames) {
    for (const RigLayout& rig : rigLayouts) {
        for (const RigPart& part : rig.parts) {
            if (part.kind != PartKind::wheel) continue;
            SCOPED_TRACE(std::string(rigName(rig.vehicle)) + " " + std::string(part.role));
            const FrameRecord* f = rig.sheet->description->getSheet().frame(part.wheel.sheetFrame);
            // Must stop the test on null, as the lines below read through the pointer.
            ASSERT_NE(f, nullptr);
            // The frame's centre measured from the canvas centre, which is how the wheel's dx and
            // dy are given. With sourceX 40, width 60 and a canvas 338 wide, cx is 40 + 30 - 169 =
            // -99.
            const double cx = f->sourceX + f->width / 2.0 - f->sourceWidth / 2.0;
            const double cy = f->sourceY + f->height / 2.0 - f->sourceHeight / 2.0;
            // Up to 4 units of difference is allowed on each axis, either way.
            EXPECT_LE(std::abs(cx - part.wheel.dx), 4.0);
            EXPECT_LE(std::abs(cy - part.wheel.dy), 4.0);
            // The front wheel lies on the vehicle's front side.
            const bool onLeft = part.wheel.dx < 0;
            // sheetFrame counts from 1 and the name list from 0. This also needs the list to be in
            // frame order.
            const std::string_view frameName =
                rig.sheet->description
                    ->frameIndex[static_cast<std::size_t>(part.wheel.sheetFrame - 1)]
                    .name;
            // The spaces on both sides keep an f inside a word, as in "fire", from marking a front
            // wheel.
            const bool isFront = frameName.find(" f ") != std::string_view::npos ||
                                 frameName.find(" F ") != std::string_view::npos;
            // Holds for both facings. On a vehicle facing right, a front wheel has a dx of 0 or
            // more, so onLeft and the facing test are both false and the comparison gives true,
            // matching isFront.
            EXPECT_EQ(isFront, onLeft == (rig.front == Front::left)) << frameName;
        }
    }
}

TEST(CarSprites, VariantNamesPutTheSuffixBeforeTheExtension) {
    EXPECT_EQ(variantFileName("carsprites/fire.png", "@2x"), "carsprites/fire@2x.png");
    EXPECT_EQ(variantFileName("carsprites/fire.png", ""), "carsprites/fire.png");
    // With no extension to put it before, the suffix goes on the end.
    EXPECT_EQ(variantFileName("snow", "@4x"), "snow@4x");
}

}  // namespace
}  // namespace pellimore::carsprites
