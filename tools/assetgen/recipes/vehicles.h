// The manifest rows of the vehicle images (ten sheets, wheels, the smoke puff),
// generated from the sheet and rig tables so that no size is typed twice.
#pragma once

#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

void appendVehicleRows(std::vector<AssetSpec>& rows);

}  // namespace assetgen
