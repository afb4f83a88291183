// The press pattern shared by the scene's buttons: dim on press, follow the
// finger in and out of the bounds, act on press or on a release inside.
#pragma once

#include <functional>

#include "engine/input/touch.h"

namespace engine {
class DisplayObject;
class Input;
}  // namespace engine

namespace pellimore::board {

// True when (x, y) lies in the object's unscaled size around its position,
// edges included. A button drawn at scale 0.7 still answers over its full size.
bool insidebounds(const engine::DisplayObject& object, double x, double y);

struct PressButton {
    bool active = false;  // the current press began on this button
    // The shuffle takes the focus for every touch; the other buttons for
    // their own touch id, so that after completion several fingers can work
    // them at once.
    bool focusAllTouches = false;
    std::function<void()> onPress;
    std::function<void()> onRelease;  // a release inside the bounds
    // Sets the button's alpha; a button may refuse (one that has faded out).
    std::function<void(float)> setAlpha;

    // Runs the pattern for one touch event on `button`. Never claims the touch.
    // A cancelled touch only lets go of the focus: the alpha stays as it was.
    // A button that acts on its release also ends its press then, or a later
    // finger that never pressed it could release over it and set it off.
    bool touched(engine::DisplayObject& button, engine::Input& input, const engine::TouchEvent& e);
};

}  // namespace pellimore::board
