/*
 * Turns raw touch events into button presses: a touch that begins dims the button and takes the
 * focus, moves update the dimming, and the end of the touch gives the focus back and may fire the
 * release action.
 */
#include "game/board/press_button.h"

#include "engine/display/display_object.h"
#include "engine/input/input.h"

namespace pellimore::board {

bool insidebounds(const engine::DisplayObject& object, double x, double y) {
    const double w = object.width();
    const double h = object.height();
    // Takes x and y as the object's centre. A button 63 wide at x 443 answers from 411.5 to 474.5.
    const double left = object.x - w / 2;
    const double top = object.y - h / 2;
    return left <= x && x <= left + w && top <= y && y <= top + h;
}

bool PressButton::touched(engine::DisplayObject& button, engine::Input& input,
                          const engine::TouchEvent& e) {
    auto alpha = [&](float a) {
        if (setAlpha)
            setAlpha(a);
        else
            button.alpha = a;
    };
    using engine::TouchPhase;
    if (e.phase == TouchPhase::Began) {
        alpha(0.5f);
        active = true;
        if (focusAllTouches)
            input.setFocus(button.shared_from_this());
        else
            input.setFocus(button.shared_from_this(), e.id);
        if (onPress) onPress();
    } else if (e.phase == TouchPhase::Moved && active) {
        // Leaving the bounds does not end the press; sliding back in dims the button again.
        alpha(insidebounds(button, e.x, e.y) ? 0.5f : 1.0f);
    } else if (input.focus(e.id).get() == &button) {
        if (focusAllTouches)
            input.releaseFocus();
        else
            input.releaseFocus(e.id);
    }
    if (e.phase == TouchPhase::Cancelled && onRelease) active = false;
    if (e.phase == TouchPhase::Ended && active) {
        active = false;
        // A release outside runs no action, but the press has already ended.
        if (insidebounds(button, e.x, e.y)) {
            if (onRelease) onRelease();
            alpha(1.0f);
        }
    }
    return false;
}

}  // namespace pellimore::board
