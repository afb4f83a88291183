/*
 * Keeps an ordered list of shared children and runs measuring, hit testing and drawing through it.
 * Each child's parent_ and removed_ change together with its place in the list: insertion sets
 * them to this group and false, and every way out sets them to null and true. Measuring and hit
 * testing convert between child and group space with the child's localTransform, while drawing
 * passes the group's own transform and alpha down to each child's render.
 */
#include "engine/display/group.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/render_context.h"

namespace engine {

Group::~Group() {
    // A child that outlives its group (someone still holds it) counts as
    // removed, so the timers and tweens bound to it end like any other's.
    for (auto& c : children_) {
        c->parent_ = nullptr;
        c->removed_ = true;
    }
}

void Group::insert(std::shared_ptr<DisplayObject> child) {
    insert(children_.size() + 1, std::move(child));
}

void Group::insert(std::size_t index, std::shared_ptr<DisplayObject> child) {
    if (!child) throw std::invalid_argument("Group::insert: no object");
    // Walks from this group up to the root, so both the group itself and any ancestor are refused;
    // a cycle would make this same walk endless.
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get())
            throw std::invalid_argument("Group::insert: a group cannot hold itself");
    if (child->parent_ == this) {
        const auto at = static_cast<std::size_t>(indexOf(*child));
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (child->parent_) {
        child->parent_->remove(*child);
    }
    // Clamped only now, because taking out a present child shortens the list. The index counts
    // positions after that removal: with A, B, C, inserting A at 1 gives B, A, C.
    index = std::min(index, children_.size());
    // Set after the old parent's remove, which leaves parent_ null and removed_ true.
    child->parent_ = this;
    child->removed_ = false;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

// Leaves the list entry in place, so the caller must erase it; index must be in range.
void Group::detach(std::size_t index) {
    DisplayObject& c = *children_[index];
    c.parent_ = nullptr;
    c.removed_ = true;
}

bool Group::remove(const DisplayObject& child) {
    const auto at = indexOf(child);
    if (at < 0) return false;
    remove(static_cast<std::size_t>(at));
    return true;
}

std::shared_ptr<DisplayObject> Group::remove(std::size_t index) {
    if (index >= children_.size()) return nullptr;
    // This reference keeps the child alive through the erase and is handed to the caller.
    auto keep = children_[index];
    detach(index);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    return keep;
}

void Group::removeAll() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        c->removed_ = true;
    }
}

std::ptrdiff_t Group::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

Bounds Group::localBox() const {
    bool any = false;
    Bounds b;
    for (auto& c : children_) {
        const Bounds cb = c->localBox();
        const Affine t = c->localTransform();
        // All four corners are needed because a turn can swap extremes: a box 10 wide and 20 high
        // turned by 90 degrees spans x -20 to 0 and y 0 to 10.
        for (Point p : {Point{cb.xMin, cb.yMin}, Point{cb.xMax, cb.yMin}, Point{cb.xMax, cb.yMax},
                        Point{cb.xMin, cb.yMax}}) {
            const Point q = t.apply(p);
            // The first corner seeds the box, so the origin is not drawn into it; an empty group
            // yields all zeros.
            if (!any) {
                b = {q.x, q.y, q.x, q.y};
                any = true;
            }
            b.xMin = std::min(b.xMin, q.x);
            b.yMin = std::min(b.yMin, q.y);
            b.xMax = std::max(b.xMax, q.x);
            b.yMax = std::max(b.yMax, q.y);
        }
    }
    return b;
}

float Group::width() const {
    return localBox().width();
}
float Group::height() const {
    return localBox().height();
}

bool Group::hitTestLocal(Point local) const {
    // Topmost first, ending at the first hit.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const DisplayObject& c = **it;
        if (!c.isVisible || c.alpha <= 0) continue;
        if (c.hitTestLocal(c.localTransform().inverse().apply(local))) return true;
    }
    return false;
}

void Group::drawSelf(RenderContext& context, const Affine& localToContent, float alpha) {
    // Index loop: a child's draw never changes the list, but stay safe if it does.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        auto keep = children_[i];
        keep->render(context, localToContent, alpha);
    }
}

}  // namespace engine
