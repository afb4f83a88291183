// Manifest rows of the puzzle pictures ("puzzleN.jpg" at 1x, 2x, 4x), their
// thumbnails ("puzN.jpg") and the cover pictures the records name.
#pragma once

#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

// `earlier` are the rows made so far: scenery a picture shows is drawn from
// its own row when one exists, so picture and reward scene match.
std::vector<AssetSpec> puzzleRows(const std::vector<AssetSpec>& earlier);

}  // namespace assetgen
