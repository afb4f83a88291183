/*
 * Handles placement, removal, hit testing and drawing for one node of the display tree. Content
 * transforms are rebuilt on each call by walking up the parents, so changed fields need no
 * invalidation. Rendering runs the other way: the caller passes down the accumulated transform and
 * alpha, and render adds the object's own before calling the virtual drawSelf.
 */
#include "engine/display/display_object.h"

#include <algorithm>

#include "engine/display/group.h"
#include "engine/display/render_context.h"

namespace engine {

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    if (parent_) parent_->remove(*this);
    // Set without a parent too, so tweens on an object that was never inserted also end.
    removed_ = true;
}

bool DisplayObject::isRemoved() const {
    // Looking through the ancestors lets one flag on a group count for everything inside it.
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o->removed_) return true;
    return false;
}

Affine DisplayObject::localTransform() const {
    // Applied right to left: scaling and rotation happen about the anchor point, which is then
    // moved to x, y.
    return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    for (const Group* p = parent_; p; p = p->parent()) t = p->localTransform() * t;
    return t;
}

Point DisplayObject::localToContent(float localX, float localY) const {
    return contentTransform().apply({localX, localY});
}

Point DisplayObject::contentToLocal(float contentX, float contentY) const {
    return contentTransform().inverse().apply({contentX, contentY});
}

Bounds DisplayObject::localBox() const {
    const float w = width(), h = height();
    // A 100 x 40 object with anchor 0.5, 0.5 spans -50, -20 to 50, 20.
    return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Bounds DisplayObject::contentBounds() const {
    const Bounds box = localBox();
    const Affine t = contentTransform();
    const Point corners[4] = {t.apply({box.xMin, box.yMin}), t.apply({box.xMax, box.yMin}),
                              t.apply({box.xMax, box.yMax}), t.apply({box.xMin, box.yMax})};
    // Starts from a real corner; starting from zeros would stretch the box to the content origin.
    Bounds b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) {
        b.xMin = std::min(b.xMin, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x);
        b.yMax = std::max(b.yMax, p.y);
    }
    return b;
}

bool DisplayObject::dispatchTouch(const TouchEvent& event) {
    bool claimed = false;
    touchListeners_.forEach([&](const TouchListener& fn) {
        if (fn(event)) claimed = true;
        return false;  // every listener of the object hears the event
    });
    return claimed;
}

bool DisplayObject::hitTestLocal(Point local) const {
    const Bounds box = localBox();
    return box.contains(local.x, local.y);
}

void DisplayObject::render(RenderContext& context, const Affine& parentToContent,
                           float parentAlpha) {
    if (!isVisible) return;
    // Clamped, an alpha of 1.5 counts as 1; 0.5 inside a parent at 0.5 draws at 0.25.
    const float a = parentAlpha * std::clamp(alpha, 0.0f, 1.0f);
    if (a <= 0) return;
    drawSelf(context, parentToContent * localTransform(), a);
}

void DisplayObject::drawSelf(RenderContext&, const Affine&, float) {}

}  // namespace engine
