// The twelve puzzle records, one file each (puzzle1.cpp .. puzzle12.cpp).
#pragma once

#include "game/puzzles/sceneconfig.h"

namespace pellimore {

// A const at namespace scope has internal linkage by default. Each puzzle file includes these
// `extern` declarations before its definition, which makes the record visible to the table in
// puzzles.cpp; without them linking fails.
extern const SceneConfig puzzle1config;
extern const SceneConfig puzzle2config;
extern const SceneConfig puzzle3config;
extern const SceneConfig puzzle4config;
extern const SceneConfig puzzle5config;
extern const SceneConfig puzzle6config;
extern const SceneConfig puzzle7config;
extern const SceneConfig puzzle8config;
extern const SceneConfig puzzle9config;
extern const SceneConfig puzzle10config;
extern const SceneConfig puzzle11config;
extern const SceneConfig puzzle12config;

}  // namespace pellimore
