// Helpers of the menu screens' buttons: the bounds test of a press and the filter that lets the
// title follow one finger at a time while still noticing a second one.
#pragma once

#include <functional>
#include <optional>

#include "engine/display/display_object.h"
#include "engine/input/touch.h"

namespace menu {

// True when (x, y) lies in the object's unscaled size around its place, edges included. The scale
// is left out on purpose: a button drawn small still answers over its full picture size.
inline bool insidebounds(const engine::DisplayObject& object, float x, float y) {
    const float left = object.x - object.width() / 2;
    const float top = object.y - object.height() / 2;
    return left <= x && x <= left + object.width() && top <= y && y <= top + object.height();
}

inline bool isRelease(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled;
}

// Follows the first finger down and no other until it lifts. A finger that comes down while
// another is held is reported once (`onSecondFinger`), and none of its events are accepted.
class OneFinger {
  public:
    explicit OneFinger(std::function<void()> onSecondFinger)
        : onSecondFinger_(std::move(onSecondFinger)) {}

    // Whether the event belongs to the followed finger. The same event may be offered several
    // times (once per object it reaches); the answer is the same each time.
    bool accept(const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) {
            if (!finger_ || lifted_ || *finger_ == e.id) {
                finger_ = e.id;
                lifted_ = false;
                return true;
            }
            if (intruder_ != e.id) {
                intruder_ = e.id;
                if (onSecondFinger_) onSecondFinger_();
            }
            return false;
        }
        if (intruder_ == e.id && isRelease(e.phase)) intruder_.reset();
        if (!finger_ || *finger_ != e.id) return false;
        // The release that lifted the finger still reaches the objects below the first.
        if (lifted_) return isRelease(e.phase);
        if (isRelease(e.phase)) lifted_ = true;
        return true;
    }

  private:
    std::function<void()> onSecondFinger_;
    std::optional<engine::TouchId> finger_;
    std::optional<engine::TouchId> intruder_;
    bool lifted_ = false;
};

}  // namespace menu
