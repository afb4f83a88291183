// The bounds test of the menu screens' presses.
#pragma once

#include "engine/display/display_object.h"

namespace menu {

// True when (x, y) lies in the object's unscaled size around its place, edges included. The scale
// is left out on purpose: a button drawn small still answers over its full picture size.
inline bool insidebounds(const engine::DisplayObject& object, float x, float y) {
    const float left = object.x - object.width() / 2;
    const float top = object.y - object.height() / 2;
    return left <= x && x <= left + object.width() && top <= y && y <= top + object.height();
}

}  // namespace menu
