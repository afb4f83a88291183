// The game's scene modules ("title", "credits2", "puzzle1".."puzzle12"): the one table that
// names every screen, kept beside main so that no area below has to know the others.
#pragma once

#include "game/scenes/registry.h"

namespace pellimore {

scenes::SceneRegistry gameScenes();

}  // namespace pellimore
