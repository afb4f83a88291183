// What a display object gets when it draws: the renderer (for making
// textures), the transform from content points to window pixels, and helpers
// that record quads and triangles into the frame's draw list. Subclasses
// outside this folder (text, particle views) draw through it. A texture drawn
// must live until the frame has been presented.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/display/draw_list.h"
#include "engine/display/geometry.h"

namespace engine {

class ImageData;
class PixelRuns;
class Texture;

class RenderContext {
  public:
    RenderContext(SDL_Renderer* renderer, DrawList& list, const Affine& contentToWindow,
                  float pixelScale, double time)
        : renderer_(renderer),
          list_(list),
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
    // The same for a picture held as runs, where the replay draws it straight from them
    // (DrawList::addRuns); false, drawing nothing, where that draw needs a texture.
    bool drawRuns(std::shared_ptr<const PixelRuns> runs, const Affine& localToContent, float x,
                  float y, float w, float h, float u0, float v0, float u1, float v1, Color color);
    // The same for a picture whose pixels were let go of (ImageData::isLetGo): decoded by the
    // replay only where it shows (DrawList::addLetGo).
    void drawLetGo(std::shared_ptr<ImageData> image, const Affine& localToContent, float x, float y,
                   float w, float h, float u0, float v0, float u1, float v1, Color color);
    // Whether drawRuns would take that draw of runs of `width` x `height` pixels (not opaque).
    bool wouldDrawRuns(int width, int height, const Affine& localToContent, float x, float y,
                       float w, float h, float u0, float v0, float u1, float v1, Color color) const;
    // Whether the replay blends that draw from the texture's pixels itself, at any alpha
    // (DrawList::blendsUnturned).
    bool blendsUnturned(const Texture& texture, const Affine& localToContent, float x, float y,
                        float w, float h) const;
    void fillRect(const Affine& localToContent, float x, float y, float w, float h, Color color);
    // Raw triangles in content points, drawn with `blend`. Their positions are
    // mapped to the window in place, so refill the buffer before the next draw.
    void drawTriangles(const Texture& texture, SDL_BlendMode blend,
                       std::vector<SDL_Vertex>& contentVertices);

  private:
    SDL_Renderer* renderer_;
    DrawList& list_;
    Affine contentToWindow_;
    float pixelScale_;
    double time_;
};

}  // namespace engine
