// Group: an ordered container of display objects. Insert order is drawing
// order (last on top); inserting a present child moves it to the top.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

class Group : public DisplayObject {
  public:
    [[nodiscard]] static std::shared_ptr<Group> create() {
        return std::shared_ptr<Group>(new Group());
    }
    ~Group() override;

    // Puts `child` on top. A child of another group moves here; a child of this
    // group moves to the top. Inserting a group into itself or its own
    // descendant throws std::invalid_argument.
    void insert(std::shared_ptr<DisplayObject> child);
    // Puts `child` at `index` (0 = bottom); an index past the end means the top.
    void insert(std::size_t index, std::shared_ptr<DisplayObject> child);
    // Takes `child` out; false if it is not a child of this group.
    bool remove(const DisplayObject& child);
    std::shared_ptr<DisplayObject> remove(std::size_t index);
    void removeAll();

    std::size_t numChildren() const { return children_.size(); }
    const std::shared_ptr<DisplayObject>& child(std::size_t index) const {
        return children_.at(index);
    }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // Position in drawing order, or -1.
    std::ptrdiff_t indexOf(const DisplayObject& child) const;

    float width() const override;
    float height() const override;
    Bounds localBox() const override;
    bool hitTestLocal(Point local) const override;  // on any shown child

  protected:
    Group() = default;
    void drawSelf(RenderContext& context, const Affine& localToContent, float alpha) override;

  private:
    void detach(std::size_t index);
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
