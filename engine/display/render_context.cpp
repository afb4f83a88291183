#include "engine/display/render_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display/texture.h"

namespace engine {

namespace {
SDL_Color toSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
}  // namespace

namespace {
struct Quad {
    SDL_Vertex v[4];
};

// The far edge of a side meant to span `extent` pixels from `near`. The renderer truncates the
// float difference of a quad's corners, so a side of whole pixels that lands a rounding short of
// them (a picture at a fractional place, its far edge where floats are coarse) would be drawn a
// pixel short, through a stretched copy made again each frame; its far edge is moved to the
// first float that spans them all. A side of a fractional span keeps the transform's corner.
float farEdge(float near, float transformed, double extent) {
    const double pixels = std::round(extent);
    if (!(pixels >= 1 && std::abs(extent - pixels) <= 1e-3)) return transformed;
    const float span = static_cast<float>(pixels);
    float far = std::max(transformed, static_cast<float>(double(near) + pixels));
    while (far - near < span) far = std::nextafter(far, std::numeric_limits<float>::infinity());
    return far;
}

Quad quadOf(const Affine& t, float x, float y, float w, float h, float u0, float v0, float u1,
            float v1, SDL_Color c) {
    Point p[4] = {t.apply({x, y}), t.apply({x + w, y}), t.apply({x + w, y + h}),
                  t.apply({x, y + h})};
    if (t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0 && w > 0 && h > 0) {
        const float right = farEdge(p[0].x, p[1].x, double(t.a) * w);
        const float bottom = farEdge(p[0].y, p[3].y, double(t.d) * h);
        p[1].x = p[2].x = right;
        p[2].y = p[3].y = bottom;
    }
    return {{{{p[0].x, p[0].y}, c, {u0, v0}},
             {{p[1].x, p[1].y}, c, {u1, v0}},
             {{p[2].x, p[2].y}, c, {u1, v1}},
             {{p[3].x, p[3].y}, c, {u0, v1}}}};
}
}  // namespace

void RenderContext::drawTexture(const Texture& texture, const Affine& localToContent, float x,
                                float y, float w, float h, float u0, float v0, float u1, float v1,
                                Color color) {
    const Quad q =
        quadOf(contentToWindow_ * localToContent, x, y, w, h, u0, v0, u1, v1, toSdl(color));
    list_.addQuad(&texture, q.v);
}

bool RenderContext::drawRuns(std::shared_ptr<const PixelRuns> runs, const Affine& localToContent,
                             float x, float y, float w, float h, float u0, float v0, float u1,
                             float v1, Color color) {
    const Quad q =
        quadOf(contentToWindow_ * localToContent, x, y, w, h, u0, v0, u1, v1, toSdl(color));
    return list_.addRuns(std::move(runs), q.v);
}

void RenderContext::drawLetGo(std::shared_ptr<ImageData> image, const Affine& localToContent,
                              float x, float y, float w, float h, float u0, float v0, float u1,
                              float v1, Color color) {
    const Quad q =
        quadOf(contentToWindow_ * localToContent, x, y, w, h, u0, v0, u1, v1, toSdl(color));
    list_.addLetGo(std::move(image), q.v);
}

bool RenderContext::wouldDrawRuns(int width, int height, const Affine& localToContent, float x,
                                  float y, float w, float h, float u0, float v0, float u1, float v1,
                                  Color color) const {
    const Quad q =
        quadOf(contentToWindow_ * localToContent, x, y, w, h, u0, v0, u1, v1, toSdl(color));
    return list_.takesRuns(width, height, q.v);
}

bool RenderContext::blendsUnturned(const Texture& texture, const Affine& localToContent, float x,
                                   float y, float w, float h) const {
    const Quad q = quadOf(contentToWindow_ * localToContent, x, y, w, h, 0, 0, 1, 1, {});
    return list_.blendsUnturned(texture, q.v);
}

void RenderContext::fillRect(const Affine& localToContent, float x, float y, float w, float h,
                             Color color) {
    const Affine t = contentToWindow_ * localToContent;
    const SDL_Color c = toSdl(color);
    const Point p[4] = {t.apply({x, y}), t.apply({x + w, y}), t.apply({x + w, y + h}),
                        t.apply({x, y + h})};
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, c, {0, 0}},
                       {{p[1].x, p[1].y}, c, {0, 0}},
                       {{p[2].x, p[2].y}, c, {0, 0}},
                       {{p[3].x, p[3].y}, c, {0, 0}}};
    list_.addQuad(nullptr, v);
}

void RenderContext::drawTriangles(const Texture& texture, SDL_BlendMode blend,
                                  std::vector<SDL_Vertex>& vertices) {
    for (auto& v : vertices) {
        const Point p = contentToWindow_.apply({v.position.x, v.position.y});
        v.position = {p.x, p.y};
    }
    list_.addTriangles(texture, blend, vertices);
}

}  // namespace engine
