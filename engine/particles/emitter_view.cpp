#include "engine/particles/emitter_view.h"

#include <algorithm>
#include <cmath>

#include "engine/display/image_cache.h"
#include "engine/display/render_context.h"
#include "engine/particles/particle_impl.h"

namespace engine::particles {

namespace {

constexpr float kPi = 3.14159265358979f;

// The software renderer rejects custom blend modes; subtractive then falls
// back to normal blending, so the particles still show their own colours.
SDL_BlendMode subtractiveMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The software renderer's triangle filler overflows on triangles much over a
// thousand pixels across (it then draws streaks, or reads outside the texture),
// so a big particle is drawn as a grid of pieces no wider than this.
constexpr float kMaxPiecePixels = 512;
constexpr int kMaxPiecesPerSide = 16;

float distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

int piecesFor(float pixels) {
    return std::clamp(static_cast<int>(std::ceil(pixels / kMaxPiecePixels)), 1, kMaxPiecesPerSide);
}

}  // namespace

EmitterView::EmitterView(std::weak_ptr<ParticleEngine::Impl> engine, std::uint64_t emitterId)
    : engine_(std::move(engine)), emitterId_(emitterId) {}

bool EmitterView::isAttached() const {
    auto engine = engine_.lock();
    return engine && engine->findId(emitterId_) != nullptr;
}

void EmitterView::drawSelf(RenderContext& context, const Affine& localToContent, float alpha) {
    auto engine = engine_.lock();
    if (!engine) return;
    Emitter* e = engine->findId(emitterId_);
    if (!e) return;
    // Particles live in the parent's coordinates: undo this view's own placement.
    const Affine parentToContent = localToContent * localTransform().inverse();

    for (const auto& a : e->attachments) {
        if (a.count == 0 || !a.type->image) continue;
        const ParticleType& t = a.type->props;
        Texture& texture = a.type->image->texture(context.renderer());
        vertices_.clear();
        for (std::int32_t i = a.head; i >= 0; i = engine->pool[i].next) {
            const Particle& p = engine->pool[i];
            const float fade = p.alpha * alpha;
            if (fade <= 0) continue;
            const float size = p.scale * p.emitterScale;
            const float hw = t.imageWidth * size / 2, hh = t.imageHeight * size / 2;
            const float dy = t.yReferenceOffset * size;
            const float rad = p.rotation * kPi / 180.0f;
            const float cs = std::cos(rad), sn = std::sin(rad);
            auto corner = [&](float lx, float ly) {
                const Point local{p.x + lx * cs - ly * sn, p.y + lx * sn + ly * cs};
                return parentToContent.apply(local);
            };
            const Point c0 = corner(-hw, -hh + dy), c1 = corner(hw, -hh + dy),
                        c3 = corner(-hw, hh + dy);
            const SDL_Color col{channel(p.r / 255.0f), channel(p.g / 255.0f), channel(p.b / 255.0f),
                                channel(fade)};
            addQuad(context, c0, c1, c3, col);
        }
        if (vertices_.empty()) continue;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (t.blend == BlendMode::Additive) mode = SDL_BLENDMODE_ADD;
        if (t.blend == BlendMode::Subtractive) mode = subtractiveMode();
        context.drawTriangles(texture, mode, vertices_);
    }
}

void EmitterView::addQuad(const RenderContext& context, const Point& c0, const Point& c1,
                          const Point& c3, SDL_Color col) {
    const Affine& toWindow = context.contentToWindow();
    const Point w0 = toWindow.apply(c0), w1 = toWindow.apply(c1), w3 = toWindow.apply(c3);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(context.renderer(), &outW, &outH);
    const int across = piecesFor(distance(w0, w1)), down = piecesFor(distance(w0, w3));
    // The quad is a parallelogram, so every point of it is c0 plus fractions
    // of its two edges, in content points and in window pixels alike.
    auto at = [](const Point& o, const Point& a, const Point& b, float u, float v) {
        return Point{o.x + (a.x - o.x) * u + (b.x - o.x) * v,
                     o.y + (a.y - o.y) * u + (b.y - o.y) * v};
    };
    for (int j = 0; j < down; ++j) {
        const float v0 = float(j) / float(down), v1 = float(j + 1) / float(down);
        for (int i = 0; i < across; ++i) {
            const float u0 = float(i) / float(across), u1 = float(i + 1) / float(across);
            const Point corners[4] = {at(w0, w1, w3, u0, v0), at(w0, w1, w3, u1, v0),
                                      at(w0, w1, w3, u1, v1), at(w0, w1, w3, u0, v1)};
            float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
            for (const Point& q : corners) {
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y);
                y1 = std::max(y1, q.y);
            }
            // A piece wholly outside the window draws nothing.
            if (x1 <= 0 || y1 <= 0 || x0 >= float(outW) || y0 >= float(outH)) continue;
            auto vertex = [&](float u, float v) {
                const Point q = at(c0, c1, c3, u, v);
                return SDL_Vertex{{q.x, q.y}, col, {u, v}};
            };
            const SDL_Vertex a = vertex(u0, v0), b = vertex(u1, v0), c = vertex(u1, v1),
                             d = vertex(u0, v1);
            vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        }
    }
}

}  // namespace engine::particles
