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
                        c2 = corner(hw, hh + dy), c3 = corner(-hw, hh + dy);
            const SDL_Color col{channel(p.r / 255.0f), channel(p.g / 255.0f), channel(p.b / 255.0f),
                                channel(fade)};
            const SDL_Vertex v0{{c0.x, c0.y}, col, {0, 0}}, v1{{c1.x, c1.y}, col, {1, 0}},
                v2{{c2.x, c2.y}, col, {1, 1}}, v3{{c3.x, c3.y}, col, {0, 1}};
            vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
        }
        if (vertices_.empty()) continue;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (t.blend == BlendMode::Additive) mode = SDL_BLENDMODE_ADD;
        if (t.blend == BlendMode::Subtractive) mode = subtractiveMode();
        context.drawTriangles(texture, mode, vertices_);
    }
}

}  // namespace engine::particles
