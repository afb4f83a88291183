/*
 * Holds touches and keys in one queue and delivers them in order when dispatchQueued() runs. A
 * touch goes to the object holding its focus, or else to the listening objects under it, topmost
 * first, until one reports it handled. What is known of a finger is kept by touch id from its
 * beginning to its end: where it started, whether it is ignored and who has its focus.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"
#include "engine/display/display.h"
#include "engine/display/display_object.h"
#include "engine/display/group.h"

namespace engine {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

namespace {

// An object may be removed while a shared pointer still keeps it alive, so both are checked.
bool usable(const std::shared_ptr<DisplayObject>& o) {
    return o && !o->isRemoved();
}

// Collects, topmost first, the objects under `p` that listen for touches.
void collect(const std::shared_ptr<DisplayObject>& object, const Affine& parentToContent, Point p,
             std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!object->isVisible || object->alpha <= 0)
        return;  // hidden or faded out: no touches, nor below
    // Built up from the root; with plain moves of 100 and then 20, a point at x 130 is tested at
    // local x 10.
    const Affine toContent = parentToContent * object->localTransform();
    if (auto* group = dynamic_cast<Group*>(object.get())) {
        const auto& kids = group->children();
        // Last child first, and the group itself after all its children. With three children i
        // runs 2, 1, 0; with none the body is skipped and the unsigned index does no harm.
        for (std::size_t i = kids.size(); i-- > 0;) collect(kids[i], toContent, p, out);
    }
    // Comes after the children, so a group without listeners still lets them be found.
    if (!object->hasTouchListeners()) return;
    if (object->hitTestLocal(toContent.inverse().apply(p))) out.push_back(object);
}

}  // namespace

void Input::setFocus(const std::shared_ptr<DisplayObject>& object, TouchId id) {
    if (object)
        focus_[id] = object;
    else
        focus_.erase(id);
}

void Input::setFocus(const std::shared_ptr<DisplayObject>& object) {
    globalFocus_ = object;
}

void Input::releaseFocus(TouchId id) {
    focus_.erase(id);
}
void Input::releaseFocus() {
    globalFocus_.reset();
}

// Compares addresses, so an entry whose object has already died does not match and stays.
void Input::releaseFocusOf(const DisplayObject& object) {
    if (globalFocus_.lock().get() == &object) globalFocus_.reset();
    std::erase_if(focus_, [&](auto& entry) { return entry.second.lock().get() == &object; });
}

// The global focus wins over the one for this touch; if its object is gone or removed, the touch's
// own is tried.
std::shared_ptr<DisplayObject> Input::focus(TouchId id) const {
    if (auto g = globalFocus_.lock(); usable(g)) return g;
    if (auto it = focus_.find(id); it != focus_.end())
        if (auto o = it->second.lock(); usable(o)) return o;
    return nullptr;
}

void Input::queueTouch(TouchPhase phase, TouchId id, float contentX, float contentY) {
    queue_.push_back({false, phase, id, contentX, contentY, {}});
}

void Input::queueWindowTouch(TouchPhase phase, TouchId id, float windowX, float windowY) {
    // Converted on queueing, so the display's state at that moment counts, not at dispatch.
    const Point p = runtime_.display().windowToContent(windowX, windowY);
    queueTouch(phase, id, p.x, p.y);
}

void Input::queueKey(const KeyEvent& event) {
    queue_.push_back({true, TouchPhase::Began, 0, 0, 0, event});
}

std::vector<std::shared_ptr<DisplayObject>> Input::touchTargetsAt(float contentX,
                                                                  float contentY) const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    // The overlay comes before the stage. The list holds shared pointers, so targets stay alive
    // while listeners run.
    collect(runtime_.overlayPtr(), Affine{}, {contentX, contentY}, out);
    collect(runtime_.stagePtr(), Affine{}, {contentX, contentY}, out);
    return out;
}

void Input::dispatchQueued() {
    // Events queued by listeners wait for the next frame.
    std::size_t n = queue_.size();
    while (n-- > 0 && !queue_.empty()) {
        // Taken off the queue before dispatch, as a listener may queue more.
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        if (q.isKey)
            dispatchKey(q.key);
        else
            dispatchTouch(q);
    }
}

void Input::dispatchTouch(const Queued& q) {
    const bool ending = q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled;
    // An ignored finger stays ignored until it lifts, even if the first one has gone by then.
    if (ignored_.count(q.id)) {
        if (ending) ignored_.erase(q.id);
        return;
    }
    auto active = active_.find(q.id);
    if (q.phase == TouchPhase::Began) {
        // A repeated beginning of a finger already active passes, and its start point is set anew.
        if (!multitouch_ && active == active_.end() && !active_.empty()) {
            ignored_.insert(q.id);  // a second finger while multitouch is off
            return;
        }
        active_[q.id] = {q.x, q.y};
        active = active_.find(q.id);
    } else if (active == active_.end()) {
        return;  // a finger we never saw begin
    }

    TouchEvent e;
    e.phase = q.phase;
    e.id = q.id;
    e.x = q.x;
    e.y = q.y;
    e.xStart = active->second.xStart;
    e.yStart = active->second.yStart;
    e.time = runtime_.clock().now();
    if (ending) {
        // Only after the start point was copied out, since this invalidates the iterator.
        active_.erase(active);
    }

    // The holder gets the touch wherever it is and even while blocked_ is set; its answer is not
    // used.
    if (auto holder = focus(q.id)) {
        e.target = holder.get();
        holder->dispatchTouch(e);
    } else if (!blocked_) {
        for (auto& object : touchTargetsAt(q.x, q.y)) {
            if (object->isRemoved()) continue;  // removed by a listener above it
            e.target = object.get();
            if (object->dispatchTouch(e)) break;
        }
    }
    // Last, so that the holder still receives the ending event. The global focus stays.
    if (ending) focus_.erase(q.id);
}

// Keys pass by focus and blocked_ altogether.
void Input::dispatchKey(const KeyEvent& e) {
    keyListeners_.forEach([&](const KeyListener& fn) { return fn(e); }, /*reverse=*/true);
}

}  // namespace engine
