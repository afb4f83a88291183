// Rect: a filled rectangle with an optional stroke, placed by its anchor.
#pragma once

#include <memory>

#include "engine/display/display_object.h"

namespace engine {

class Rect : public DisplayObject {
  public:
    [[nodiscard]] static std::shared_ptr<Rect> create(float width, float height);
    // At (x, y): the anchor point, the centre unless the anchor is changed.
    [[nodiscard]] static std::shared_ptr<Rect> create(float x, float y, float width, float height);

    Color fill{1, 1, 1, 1};
    Color strokeColor{0, 0, 0, 1};
    float strokeWidth = 0;  // points, centred on the edge; 0 = none

    float width() const override { return width_; }
    float height() const override { return height_; }
    void setSize(float width, float height) {
        width_ = width;
        height_ = height;
    }

  protected:
    Rect() = default;
    void drawSelf(RenderContext& context, const Affine& localToContent, float alpha) override;

  private:
    float width_ = 0, height_ = 0;
};

using RectPtr = std::shared_ptr<Rect>;

}  // namespace engine
