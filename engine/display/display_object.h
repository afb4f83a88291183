// DisplayObject: the base of everything on the stage. Position, rotation,
// scale, alpha, visibility and anchor are plain fields read every frame.
// Groups own their children through shared_ptr; a removed object stays safe
// to use but draws nothing and takes no touches.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/listener_list.h"
#include "engine/display/geometry.h"
#include "engine/input/touch.h"

namespace engine {

class Group;
class RenderContext;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // The anchor point (x, y) in the parent's coordinates.
    float x = 0, y = 0;
    float rotation = 0;            // degrees, clockwise
    float xScale = 1, yScale = 1;  // a negative xScale flips horizontally
    float alpha = 1;
    bool isVisible = true;
    // The anchor as fractions of the object's own size: 0.5, 0.5 is its centre.
    // Groups have no anchor: their origin is the anchor.
    float anchorX = 0.5f, anchorY = 0.5f;
    std::string name;  // debug name, for tests and logs

    Group* parent() const { return parent_; }
    // Takes the object out of its parent. It stays alive while someone holds it.
    void removeSelf();
    // Removed by removeSelf or Group::remove, or inside a group that was (until
    // it is inserted again). Timers and tweens bound to it end then.
    bool isRemoved() const;

    // Unscaled size in points (a group: the size of its children's bounds).
    virtual float width() const { return 0; }
    virtual float height() const { return 0; }

    // Local coordinates: origin at the anchor point, before this object's own
    // rotation and scale.
    Affine localTransform() const;    // local -> parent
    Affine contentTransform() const;  // local -> content (the stage's coordinates)
    Point localToContent(float localX, float localY) const;
    Point contentToLocal(float contentX, float contentY) const;
    Bounds contentBounds() const;
    // The local rectangle the object covers: x0, y0 (top-left), width, height.
    virtual Bounds localBox() const;

    // Touch listeners run topmost object first; one that returns true claims
    // the touch and ends its dispatch.
    Connection addTouchListener(TouchListener listener) {
        return touchListeners_.add(std::move(listener));
    }
    bool hasTouchListeners() const { return !touchListeners_.empty(); }
    void removeAllTouchListeners() { touchListeners_.clear(); }
    // Runs this object's listeners; true when one claimed the touch.
    bool dispatchTouch(const TouchEvent& event);

    // Whether a point in local coordinates lies on what this object shows
    // (a masked image may answer only where its mask shows it).
    virtual bool hitTestLocal(Point local) const;

    // Draws the object and its children; skips hidden and fully faded ones.
    void render(RenderContext& context, const Affine& parentToContent, float parentAlpha);

  protected:
    DisplayObject() = default;
    // Draws only this object; `localToContent` already holds its transform and
    // `alpha` its ancestors' alpha times its own.
    virtual void drawSelf(RenderContext& context, const Affine& localToContent, float alpha);

  private:
    friend class Group;
    Group* parent_ = nullptr;
    bool removed_ = false;
    ListenerList<bool(const TouchEvent&)> touchListeners_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
