/*
 * Binds listeners to an owner through a weak reference and runs the list for each frame event.
 */
#include "engine/core/frame_listeners.h"

namespace engine {

Connection FrameListeners::add(std::weak_ptr<const void> owner, FrameListener fn) {
    return list_.add([owner = std::move(owner), fn = std::move(fn)](const FrameEvent& e) {
        // A dead owner's entry stays listed until its Connection goes.
        if (!owner.expired()) fn(e);
    });
}

void FrameListeners::dispatch(const FrameEvent& e) {
    list_.forEach([&](const FrameListener& fn) {
        fn(e);
        return false;
    });
}

}  // namespace engine
