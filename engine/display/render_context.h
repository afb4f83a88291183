// What a display object gets when it draws: the renderer, the transform from
// content points to window pixels, and helpers that emit SDL_RenderGeometry
// quads. Subclasses outside this folder (text, particle views) draw through it.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/display/geometry.h"

namespace engine {

class Texture;

class RenderContext {
  public:
    RenderContext(SDL_Renderer* renderer, const Affine& contentToWindow, float pixelScale,
                  double time)
        : renderer_(renderer),
          contentToWindow_(contentToWindow),
          pixelScale_(pixelScale),
          time_(time) {}

    SDL_Renderer* renderer() const { return renderer_; }
    const Affine& contentToWindow() const { return contentToWindow_; }
    float pixelScale() const { return pixelScale_; }  // window pixels per content point
    double time() const { return time_; }             // virtual ms of this frame

    // Draws the part `uv` (texture fractions) of `texture` onto the local rectangle
    // (x, y, w, h), placed by `localToContent`, tinted and faded by `color`.
    void drawTexture(const Texture& texture, const Affine& localToContent, float x, float y,
                     float w, float h, float u0, float v0, float u1, float v1, Color color);
    void fillRect(const Affine& localToContent, float x, float y, float w, float h, Color color);
    // Raw triangles in content points. Their positions are mapped to the window
    // in place, so refill the buffer before the next draw.
    void drawTriangles(SDL_Texture* texture, std::vector<SDL_Vertex>& contentVertices);

  private:
    SDL_Renderer* renderer_;
    Affine contentToWindow_;
    float pixelScale_;
    double time_;
};

}  // namespace engine
