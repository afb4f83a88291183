// Touch and key dispatch. Touches are hit-tested top-down (overlay first,
// then the stage), skipping hidden and fully faded objects and honouring
// masks; an object holding the focus of a touch gets all its later events.
// Raw events are queued and dispatched at the start of the next frame.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/listener_list.h"
#include "engine/input/touch.h"

namespace engine {

class DisplayObject;
class Runtime;

class Input {
  public:
    explicit Input(Runtime& runtime) : runtime_(runtime) {}

    // Off (the default): while one finger is down, other fingers are ignored
    // for their whole touch.
    void setMultitouch(bool on) { multitouch_ = on; }
    bool multitouch() const { return multitouch_; }

    // Every later event of touch `id` goes to `object`, wherever the finger is,
    // until released or the touch ends.
    void setFocus(const std::shared_ptr<DisplayObject>& object, TouchId id);
    // Every later event of every touch goes to `object` until released.
    void setFocus(const std::shared_ptr<DisplayObject>& object);
    void releaseFocus(TouchId id);
    void releaseFocus();  // the all-touches focus
    // Releases every focus `object` holds.
    void releaseFocusOf(const DisplayObject& object);
    std::shared_ptr<DisplayObject> focus(TouchId id) const;  // per-id or all-touches focus

    // Key listeners run most recently added first until one returns true.
    Connection addKeyListener(KeyListener listener) {
        return keyListeners_.add(std::move(listener));
    }

    // Queue events for the next frame. Content points, or window pixels
    // mapped through the letterbox.
    void queueTouch(TouchPhase phase, TouchId id, float contentX, float contentY);
    void queueWindowTouch(TouchPhase phase, TouchId id, float windowX, float windowY);
    void queueKey(const KeyEvent& event);
    // Blocks every touch (keys still pass); focus holders keep their touches.
    void setBlocked(bool blocked) { blocked_ = blocked; }

    // Objects under a content point that would receive a touch, topmost first.
    std::vector<std::shared_ptr<DisplayObject>> touchTargetsAt(float contentX,
                                                               float contentY) const;

    // Runtime: dispatches what was queued, in order.
    void dispatchQueued();

  private:
    struct Queued {
        bool isKey;
        TouchPhase phase;
        TouchId id;
        float x, y;
        KeyEvent key;
    };
    struct Touch {
        float xStart, yStart;
    };
    void dispatchTouch(const Queued& q);
    void dispatchKey(const KeyEvent& e);

    Runtime& runtime_;
    bool multitouch_ = false;
    bool blocked_ = false;
    std::deque<Queued> queue_;
    std::map<TouchId, Touch> active_;  // touches being dispatched
    std::set<TouchId> ignored_;        // fingers ignored while multitouch is off
    std::map<TouchId, std::weak_ptr<DisplayObject>> focus_;
    std::weak_ptr<DisplayObject> globalFocus_;
    ListenerList<bool(const KeyEvent&)> keyListeners_;
};

}  // namespace engine
