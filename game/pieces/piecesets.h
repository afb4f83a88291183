// The five cuts of the puzzle picture (9, 12, 16, 20, 24 pieces), their piece
// sets at both picture resolutions, the resolution choice and the file names of
// masks and outlines. Plain data: the asset tool links it as well as the board.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/pieces/pieces12.h"
#include "game/pieces/pieces16.h"
#include "game/pieces/pieces20.h"
#include "game/pieces/pieces24.h"
#include "game/pieces/pieces9.h"
#include "game/pieces/piecetypes.h"
#include "game/vehicles/carsprites/sheet_description.h"

namespace pellimore {

inline constexpr std::array<int, 5> pieceCounts{9, 12, 16, 20, 24};

inline constexpr std::array<PieceLayout, 5> pieceLayouts{{
    {9, 3, 3, 0.2, pieces9},
    {12, 4, 3, 0.25, pieces12},
    {16, 4, 4, 0.25, pieces16},
    {20, 5, 4, 0.25, pieces20},
    {24, 6, 4, 0.3, pieces24},
}};

// The layout of a piece count, or nullptr when the count is not one of the five
// (the caller picks its default; nothing is guessed here).
constexpr const PieceLayout* pieceLayout(int count) {
    for (const PieceLayout& layout : pieceLayouts)
        if (layout.count == count) return &layout;
    return nullptr;
}

// Picture resolution of a puzzle scene: the picture file and the masks carry
// `ressuffix`, hold `resfactor` pixels per picture point and show at full size
// at `displayscale`.
struct ResolutionVariant {
    int resfactor;
    std::string_view ressuffix;
    double displayscale;
};

inline constexpr ResolutionVariant resolution4x{4, "@4x", 0.25};
inline constexpr ResolutionVariant resolution2x{2, "@2x", 0.5};

// `contentScaleX` is content points per device pixel (0.5 on a screen with two
// pixels per point). At most 0.35 takes the 4x pictures.
constexpr const ResolutionVariant& chooseResolution(double contentScaleX) {
    return contentScaleX <= 0.35 ? resolution4x : resolution2x;
}

// `pieceset`: the plain sheet description of one count at one resolution,
// named like "12piece2x". Frame k (index k - 1) is piece k in picture pixels;
// the content size is the picture's pixel size, so one sheet unit is one
// picture pixel. Bottom frames of 20 and 24 pieces reach past the sheet's
// bottom edge on purpose.
struct PieceSet {
    std::string_view name;
    int count;
    int resfactor;
    SheetDescription description;

    constexpr const Sheet& getSheet() const { return description.getSheet(); }
};

namespace detail {
template <std::size_t N>
constexpr std::array<FrameRecord, N> scaledFrames(const std::array<PieceRow, N>& rows, int factor) {
    std::array<FrameRecord, N> frames{};
    for (std::size_t i = 0; i < N; ++i) {
        const PieceRect& f = rows[i].frame;
        frames[i] = plainFrame(f.x * factor, f.y * factor, f.width * factor, f.height * factor);
    }
    return frames;
}
inline constexpr auto frames9at2x = scaledFrames(pieces9, 2);
inline constexpr auto frames9at4x = scaledFrames(pieces9, 4);
inline constexpr auto frames12at2x = scaledFrames(pieces12, 2);
inline constexpr auto frames12at4x = scaledFrames(pieces12, 4);
inline constexpr auto frames16at2x = scaledFrames(pieces16, 2);
inline constexpr auto frames16at4x = scaledFrames(pieces16, 4);
inline constexpr auto frames20at2x = scaledFrames(pieces20, 2);
inline constexpr auto frames20at4x = scaledFrames(pieces20, 4);
inline constexpr auto frames24at2x = scaledFrames(pieces24, 2);
inline constexpr auto frames24at4x = scaledFrames(pieces24, 4);
}  // namespace detail

inline constexpr std::array<PieceSet, 10> piecesets{{
    {"9piece2x", 9, 2, {{detail::frames9at2x, pictureWidth * 2, pictureHeight * 2}, {}}},
    {"9piece4x", 9, 4, {{detail::frames9at4x, pictureWidth * 4, pictureHeight * 4}, {}}},
    {"12piece2x", 12, 2, {{detail::frames12at2x, pictureWidth * 2, pictureHeight * 2}, {}}},
    {"12piece4x", 12, 4, {{detail::frames12at4x, pictureWidth * 4, pictureHeight * 4}, {}}},
    {"16piece2x", 16, 2, {{detail::frames16at2x, pictureWidth * 2, pictureHeight * 2}, {}}},
    {"16piece4x", 16, 4, {{detail::frames16at4x, pictureWidth * 4, pictureHeight * 4}, {}}},
    {"20piece2x", 20, 2, {{detail::frames20at2x, pictureWidth * 2, pictureHeight * 2}, {}}},
    {"20piece4x", 20, 4, {{detail::frames20at4x, pictureWidth * 4, pictureHeight * 4}, {}}},
    {"24piece2x", 24, 2, {{detail::frames24at2x, pictureWidth * 2, pictureHeight * 2}, {}}},
    {"24piece4x", 24, 4, {{detail::frames24at4x, pictureWidth * 4, pictureHeight * 4}, {}}},
}};

// The piece set of a count at `resfactor` 2 or 4, or nullptr.
constexpr const PieceSet* pieceset(int count, int resfactor) {
    for (const PieceSet& set : piecesets)
        if (set.count == count && set.resfactor == resfactor) return &set;
    return nullptr;
}

// "12p7@2x.png": the mask of piece k of a count at a resolution suffix.
std::string maskName(int count, int piece, std::string_view ressuffix);
// "12outline.png": the outline drawing of a count (388 x 320 points, centred at (290, 160)).
std::string outlineName(int count);

// The outline image's size and its centre on the board, in content points.
inline constexpr int outlineWidth = 388;
inline constexpr int outlineHeight = 320;
inline constexpr double outlineCentreX = 290;
inline constexpr double outlineCentreY = 160;

}  // namespace pellimore
