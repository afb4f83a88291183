// Manifest rows of the piece masks and outlines, and where a mask lies on its
// picture (shared by the mask recipe and the tests that check the cut).
#pragma once

#include <vector>

#include "game/pieces/piecetypes.h"
#include "tools/assetgen/asset.h"

namespace assetgen {

// Points of transparent border round the frame-covering mask.
inline constexpr int maskMargin = 1;

// A mask's size in points and its centre in picture points.
struct MaskPlacement {
    int width = 0;
    int height = 0;
    double centreX = 0;
    double centreY = 0;
};
MaskPlacement maskPlacement(const pellimore::PieceRow& row);

// One mask row per piece of every count (scales 2 and 4) and one outline per count.
std::vector<AssetSpec> jigsawRows();

}  // namespace assetgen
