// Manifest rows of the puzzle pictures ("puzzleN.jpg" at 1x, 2x, 4x) and their
// thumbnails ("puzN.jpg") and the settings panel's piece-count sample
// ("puz2set.jpg"), composed over the cover and scenery rows.
#pragma once

#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

// `earlier` are the rows made so far; they must include the cover and scenery
// rows the records show (a missing one is a build error naming it).
std::vector<AssetSpec> puzzleRows(const std::vector<AssetSpec>& earlier);

}  // namespace assetgen
