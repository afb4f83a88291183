#include "engine/display/render_context.h"

#include <algorithm>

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
Quad quadOf(const Affine& t, float x, float y, float w, float h, float u0, float v0, float u1,
            float v1, SDL_Color c) {
    const Point p[4] = {t.apply({x, y}), t.apply({x + w, y}), t.apply({x + w, y + h}),
                        t.apply({x, y + h})};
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
