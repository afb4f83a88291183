// Frame listeners: called once a frame, in the order they were added, after
// input and timers and before tweens. Add and remove freely while they run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/listener_list.h"

namespace engine {

struct FrameEvent {
    double time;          // virtual ms of this frame
    std::uint64_t frame;  // frame number, 1 for the first step
    double delta;         // ms since the previous frame
};

using FrameListener = std::function<void(const FrameEvent&)>;

class FrameListeners {
  public:
    // The listener runs every frame until the returned handle is dropped or
    // disconnected (or released: then for the runtime's life).
    Connection add(FrameListener fn) { return list_.add(std::move(fn)); }
    // Bound to an owner: skipped once the owner died.
    Connection add(std::weak_ptr<const void> owner, FrameListener fn);
    void remove(Connection& c) { c.disconnect(); }
    std::size_t size() const { return list_.size(); }

    // Runtime: runs every listener once.
    void dispatch(const FrameEvent& e);

  private:
    ListenerList<void(const FrameEvent&)> list_;
};

}  // namespace engine
