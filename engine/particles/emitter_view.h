// The display object of one emitter: place it in any group; its x, y and
// rotation are the emitter's. It draws the emitter's particles (in its
// parent's coordinates) with one batched geometry call per particle type.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/particles/particle_engine.h"

namespace engine::particles {

class EmitterView : public DisplayObject {
  public:
    EmitterView(std::weak_ptr<ParticleEngine::Impl> engine, std::uint64_t emitterId);
    // False once the engine cleared (or replaced) the emitter.
    [[nodiscard]] bool isAttached() const;

  protected:
    void drawSelf(RenderContext& context, const Affine& localToContent, float alpha) override;

  private:
    // The quad with corners c0, c1 (across) and c3 (down), in content points:
    // cut into pieces the renderer fills soundly, without those off the window.
    void addQuad(const RenderContext& context, const Point& c0, const Point& c1, const Point& c3,
                 SDL_Color col);

    std::weak_ptr<ParticleEngine::Impl> engine_;
    std::uint64_t emitterId_;
    std::vector<SDL_Vertex> vertices_;  // reused every frame
};

}  // namespace engine::particles
