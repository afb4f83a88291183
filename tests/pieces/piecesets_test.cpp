// The piece tables against their own rules: frames inside the sheets, targets
// where the frames put them, and the resolution choice.
#include "game/pieces/piecesets.h"

#include <gtest/gtest.h>

namespace pellimore {
namespace {

// Each listed count and factor pairs the pixel sheet from pieceset() with the point layout from
// pieceLayout(). Every sheet frame must equal the layout's frame times resfactor, so a change to
// one table without the other fails here.
TEST(PieceSets, FramesLieInsideTheirSheet) {
    // Frames of the bottom row of 20 and 24 pieces may reach 40 points below the
    // picture (and only there); every other edge stays on the sheet.
    struct Case {
        int count;
        int resfactor;
        int overhangBottom;  // pixels a frame may reach past the bottom edge
    };
    // The overhang is in pixels, so the 40 points become 40 x 2 = 80 at 2x and 40 x 4 = 160 at 4x.
    const Case cases[] = {{9, 2, 0},  {9, 4, 0},   {12, 2, 0},   {12, 4, 0},  {16, 2, 0},
                          {16, 4, 0}, {20, 2, 80}, {20, 4, 160}, {24, 2, 80}, {24, 4, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pieces at " << c.resfactor << "x");
        const PieceSet* set = pieceset(c.count, c.resfactor);
        ASSERT_NE(set, nullptr);
        const Sheet& sheet = set->getSheet();
        EXPECT_EQ(set->name, std::to_string(c.count) + "piece" + std::to_string(c.resfactor) + "x");
        EXPECT_EQ(sheet.sheetContentWidth, pictureWidth * c.resfactor);
        EXPECT_EQ(sheet.sheetContentHeight, pictureHeight * c.resfactor);
        // The loop below indexes layout->pieces with the sheet's frame index, so a wrong frame
        // count has to end the test before it starts.
        ASSERT_EQ(sheet.frames.size(), std::size_t(c.count));
        const PieceLayout* layout = pieceLayout(c.count);
        ASSERT_NE(layout, nullptr);
        int deepest = 0;
        for (std::size_t k = 0; k < sheet.frames.size(); ++k) {
            const FrameRecord& f = sheet.frames[k];
            const PieceRect& p = layout->pieces[k].frame;
            SCOPED_TRACE(testing::Message() << "piece " << k + 1);
            EXPECT_EQ(f.x, p.x * c.resfactor);
            EXPECT_EQ(f.y, p.y * c.resfactor);
            EXPECT_EQ(f.width, p.width * c.resfactor);
            EXPECT_EQ(f.height, p.height * c.resfactor);
            EXPECT_FALSE(f.trimmed);
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_LE(f.x + f.width, sheet.sheetContentWidth);
            EXPECT_LE(f.y + f.height, sheet.sheetContentHeight + c.overhangBottom);
            deepest = std::max(deepest, f.y + f.height - sheet.sheetContentHeight);
            // The anchor lies inside the frame.
            const PieceRow& row = layout->pieces[k];
            // The bounds are strict: an anchor lying exactly on an edge of the frame gives 0 or 1
            // and fails.
            EXPECT_GT(row.anchorX(), 0);
            EXPECT_LT(row.anchorX(), 1);
            EXPECT_GT(row.anchorY(), 0);
            EXPECT_LT(row.anchorY(), 1);
        }
        // deepest starts at 0 and so ignores frames that end above the bottom edge. The equality
        // makes the allowance exact: where it is 80 or 160, some frame must reach precisely that
        // far.
        EXPECT_EQ(deepest, c.overhangBottom);
    }
}

TEST(PieceSets, TargetsFollowFramesWithTheirGivenExceptions) {
    // target = frame + anchor + (95, 0), save the columns and pieces the tables shift.
    auto shiftOf = [](int count, int piece) {
        // Pieces are numbered from 1 here. For piece 1 of 24, frame x plus anchor x is 40, and 40
        // + 96 gives the target x of 136 checked below.
        if (count == 20) return 96;
        if (count == 24) {
            if (piece == 24) return 97;
            for (int p : {1, 6, 7, 8, 12, 13, 18, 19})
                if (p == piece) return 96;
        }
        return 95;
    };
    for (const PieceLayout& layout : pieceLayouts) {
        ASSERT_EQ(int(layout.pieces.size()), layout.count);
        EXPECT_EQ(layout.columns * layout.rows, layout.count);
        for (int k = 1; k <= layout.count; ++k) {
            const PieceRow& row = layout.piece(k);
            SCOPED_TRACE(testing::Message() << k << " of " << layout.count);
            EXPECT_EQ(row.target.x, row.frame.x + row.pieceanchor.x + shiftOf(layout.count, k));
            EXPECT_EQ(row.target.y, row.frame.y + row.pieceanchor.y);
        }
    }
    // The rows that break their neighbours' pattern are kept.
    EXPECT_EQ(pieces24[0].pieceanchor.y, 41);
    // These arrays are indexed from 0: pieces24[0] is piece 1, pieces24[23] is piece 24 and
    // pieces9[4] is piece 5.
    EXPECT_EQ(pieces24[0].target.x, 136);
    EXPECT_EQ(pieces24[23].pieceanchor.x, 78);
    EXPECT_EQ(pieces9[4].target.x, 290);
    EXPECT_EQ(pieces9[4].target.y, 160);
}

TEST(PieceSets, ResolutionChoiceAndNames) {
    struct Case {
        double contentScale;
        int resfactor;
        std::string_view suffix;
        double displayscale;
    };
    // 0.35 and 0.36 sit on either side of the switch, with 0.35 itself still choosing 4x. In both
    // variants resfactor x displayscale is 1.
    for (const Case& c :
         {Case{0.25, 4, "@4x", 0.25}, Case{0.35, 4, "@4x", 0.25}, Case{0.36, 2, "@2x", 0.5},
          Case{1.0, 2, "@2x", 0.5}, Case{2.5, 2, "@2x", 0.5}}) {
        const ResolutionVariant& r = chooseResolution(c.contentScale);
        EXPECT_EQ(r.resfactor, c.resfactor) << c.contentScale;
        EXPECT_EQ(r.ressuffix, c.suffix) << c.contentScale;
        EXPECT_EQ(r.displayscale, c.displayscale) << c.contentScale;
    }
    EXPECT_EQ(maskName(12, 1, "@2x"), "12p1@2x.png");
    EXPECT_EQ(maskName(16, 7, "@4x"), "16p7@4x.png");
    EXPECT_EQ(outlineName(24), "24outline.png");
    EXPECT_EQ(pieceLayout(9)->trayscale, 0.2);
    EXPECT_EQ(pieceLayout(24)->trayscale, 0.3);
    // Counts next to real ones, zero and a negated real count must all give null, never the
    // nearest layout.
    for (int bad : {0, 8, 10, 13, 25, -9}) EXPECT_EQ(pieceLayout(bad), nullptr) << bad;
    EXPECT_EQ(pieceset(12, 3), nullptr);
}

}  // namespace
}  // namespace pellimore
