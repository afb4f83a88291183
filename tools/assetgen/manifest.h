// The one table of every file the game loads: name, logical size, format,
// recipe. Tests and the tool read it from here.
#pragma once

#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

const std::vector<AssetSpec>& manifest();

}  // namespace assetgen
