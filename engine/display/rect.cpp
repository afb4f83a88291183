/*
 * Draws a rectangle as up to five solid fills in local space: the interior first, then four stroke
 * bands laid over its edge, each faded by the alpha passed in.
 */
#include "engine/display/rect.h"

#include "engine/display/render_context.h"

namespace engine {

std::shared_ptr<Rect> Rect::create(float width, float height) {
    auto r = std::shared_ptr<Rect>(new Rect());
    r->setSize(width, height);
    return r;
}

std::shared_ptr<Rect> Rect::create(float x, float y, float width, float height) {
    auto r = create(width, height);
    r->x = x;
    r->y = y;
    return r;
}

void Rect::drawSelf(RenderContext& context, const Affine& localToContent, float alpha) {
    const Bounds b = localBox();
    Color f = fill;
    f.a *= alpha;
    if (f.a > 0) context.fillRect(localToContent, b.xMin, b.yMin, b.width(), b.height(), f);
    if (strokeWidth > 0) {
        Color s = strokeColor;
        s.a *= alpha;
        const float h = strokeWidth / 2, w = b.width(), ht = b.height();
        // The top and bottom bands take the corners; the side bands start h inside the top edge
        // and are strokeWidth shorter, so a translucent stroke is not blended twice there.
        context.fillRect(localToContent, b.xMin - h, b.yMin - h, w + strokeWidth, strokeWidth, s);
        context.fillRect(localToContent, b.xMin - h, b.yMax - h, w + strokeWidth, strokeWidth, s);
        context.fillRect(localToContent, b.xMin - h, b.yMin + h, strokeWidth, ht - strokeWidth, s);
        context.fillRect(localToContent, b.xMax - h, b.yMin + h, strokeWidth, ht - strokeWidth, s);
    }
}

}  // namespace engine
