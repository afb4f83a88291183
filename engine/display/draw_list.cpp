#include "engine/display/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/image_cache.h"
#include "engine/display/pixel_runs.h"
#include "engine/display/soft_blend.h"
#include "engine/display/span_fill.h"
#include "engine/display/texture.h"

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Enough for the backdrop, a cover and a panel; more only costs comparisons.
constexpr std::size_t kMaxOccluders = 6;

// An unrotated quad (possibly flipped): its edges run along the pixel axes.
bool isAxisAligned(const SDL_Vertex* v) {
    return v[0].position.y == v[1].position.y && v[3].position.y == v[2].position.y &&
           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
}

bool opaqueColour(const SDL_Vertex* v, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i)
        if (v[i].color.a != 255) return false;
    return true;
}

// Moves the quad's edges inside [0, limit] along one axis, moving the texture
// coordinates with them; `pos` and `uv` pick the axis.
void clipAxis(SDL_Vertex* v, float SDL_FPoint::*pos, float SDL_FPoint::*uv, int near, int far,
              float limit) {
    const float a = v[near].position.*pos, b = v[far].position.*pos;
    if (a == b) return;
    const float ua = v[near].tex_coord.*uv, ub = v[far].tex_coord.*uv;
    auto clamp = [&](SDL_Vertex& x) {
        const float p = std::clamp(x.position.*pos, 0.0f, limit);
        x.tex_coord.*uv = ua + (ub - ua) * (p - a) / (b - a);
        x.position.*pos = p;
    };
    for (int i = 0; i < 4; ++i) clamp(v[i]);
}

// The output surface as pixels to fill, if the renderer draws onto all of it
// one to one: no target texture, no scale, no viewport or clip of its own.
bool directTarget(SDL_Renderer* renderer, SDL_Surface* surface, int outputWidth, int outputHeight,
                  PixelTarget& target) {
    if (!surface || SDL_MUSTLOCK(surface) || surface->w != outputWidth ||
        surface->h != outputHeight)
        return false;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return false;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0 || viewport.w != outputWidth ||
        viewport.h != outputHeight)
        return false;
    target = {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
              surface->h};
    return true;
}

// The same colour and alpha on every vertex.
bool uniformColour(const SDL_Vertex* v) {
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    return true;
}

}  // namespace

bool DrawList::blendFaded(SDL_Renderer* renderer, const Command& c, SDL_Surface* output) {
    if (c.kind != Kind::Quad || !softblend::supports(output)) return false;
    const SDL_Vertex* v = vertices_.data() + c.first;
    if (!isAxisAligned(v) || !uniformColour(v)) return false;
    const SDL_Color colour = v[0].color;
    if (colour.a == 255) return false;
    // The renderer would still run its blitter over every pixel, to leave each as it was.
    if (colour.a == 0) return true;
    if (c.source) return false;
    // Rounded as the renderer rounds an unturned quad; an unflipped one only.
    const float x0 = v[0].position.x, y0 = v[0].position.y;
    const float w = v[2].position.x - x0, h = v[2].position.y - y0;
    if (!(w > 0 && h > 0)) return false;
    const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), std::max(static_cast<int>(w), 1),
                     std::max(static_cast<int>(h), 1)};
    if (rendererPending_) SDL_RenderFlush(renderer);
    rendererPending_ = false;
    softblend::blendFill(softblend::targetOf(output), r, colour);
    return true;
}

void DrawList::replayOnto(SDL_Renderer* renderer, int outputWidth, int outputHeight,
                          SDL_Surface* output) {
    PixelTarget target{};
    replaysDirectly_ = directTarget(renderer, output, outputWidth, outputHeight, target);
}

bool DrawList::blendsUnturned(const Texture& source, const SDL_Vertex* v) const {
    return replaysDirectly_ && source.texels() && isAxisAligned(v) &&
           v[2].position.x > v[0].position.x && v[2].position.y > v[0].position.y;
}

DrawList::Picture DrawList::pictureDraw(const Command& c, SDL_Surface* output, PictureDraw& d,
                                        bool faded) const {
    if (c.kind != Kind::Quad || !c.source || !c.source->texels() || !softblend::supports(output))
        return Picture::NotOne;
    SDL_Vertex v[4];
    std::copy_n(vertices_.data() + c.first, 4, v);
    if (!isAxisAligned(v) || !uniformColour(v)) return Picture::NotOne;
    const SDL_Color colour = v[0].color;
    if (colour.r != 255 || colour.g != 255 || colour.b != 255) return Picture::NotOne;
    // An opaque picture at full alpha is the renderer's plain copy: made here
    // onto an output of its own format, where it shows.
    d.copied = !faded && colour.a == 255 && c.opaqueTexture;
    if (d.copied && output->format->format != SDL_PIXELFORMAT_ARGB8888) return Picture::NotOne;
    // Clipped as the renderer's path is (drawQuad).
    if (!clipStretched(c, v, output->w, output->h)) return Picture::ClippedAway;
    return placeOf(v, c.source->width(), c.source->height(), d) ? Picture::Drawn : Picture::NotOne;
}

bool DrawList::placeOf(const SDL_Vertex (&v)[4], int tw, int th, PictureDraw& d) {
    // Rounded as the renderer rounds an unturned quad; an unflipped one only.
    const float x0 = v[0].position.x, y0 = v[0].position.y;
    const float w = v[2].position.x - x0, h = v[2].position.y - y0;
    d.dx = static_cast<int>(x0);
    d.dy = static_cast<int>(y0);
    d.dw = static_cast<int>(w);
    d.dh = static_cast<int>(h);
    d.sx = static_cast<int>(v[0].tex_coord.x * float(tw));
    d.sy = static_cast<int>(v[0].tex_coord.y * float(th));
    d.sw = static_cast<int>(v[2].tex_coord.x * float(tw)) - d.sx;
    d.sh = static_cast<int>(v[2].tex_coord.y * float(th)) - d.sy;
    return !(d.dw <= 0 || d.dh <= 0 || d.sw <= 0 || d.sh <= 0 || d.sx < 0 || d.sy < 0 ||
             d.sx + d.sw > tw || d.sy + d.sh > th);
}

bool DrawList::takesRuns(int width, int height, const SDL_Vertex (&vertices)[4]) const {
    if (!replaysDirectly_ || !isAxisAligned(vertices) || !uniformColour(vertices)) return false;
    const SDL_Color colour = vertices[0].color;
    if (colour.r != 255 || colour.g != 255 || colour.b != 255) return false;
    // Unstretched: a stretched one is not clipped either, so its place is read as given.
    PictureDraw d;
    return placeOf(vertices, width, height, d) && d.sw == d.dw && d.sh == d.dh;
}

bool DrawList::addRuns(std::shared_ptr<const PixelRuns> runs, const SDL_Vertex (&vertices)[4]) {
    if (!runs || runs->isOpaque() || !takesRuns(runs->width(), runs->height(), vertices))
        return false;
    commands_.push_back({Kind::Quad, false, SDL_BLENDMODE_BLEND, runs->serial(), nullptr,
                         static_cast<std::uint32_t>(vertices_.size()), 4, runs.get(), nullptr});
    runs_.push_back(std::move(runs));
    vertices_.insert(vertices_.end(), vertices, vertices + 4);
    return true;
}

void DrawList::drawRuns(SDL_Renderer* renderer, const Command& c, SDL_Surface* output,
                        bool direct) {
    SDL_Vertex v[4];
    std::copy_n(vertices_.data() + c.first, 4, v);
    PictureDraw d;
    (void)placeOf(v, c.runs->width(), c.runs->height(), d);
    const std::uint8_t alpha = v[0].color.a;
    if (direct && softblend::supports(output)) {
        if (rendererPending_) SDL_RenderFlush(renderer);
        rendererPending_ = false;
        softblit::blendRuns(softblend::targetOf(output), d.dx, d.dy, *c.runs,
                            {d.sx, d.sy, d.sw, d.sh}, alpha);
        return;
    }
    // Recorded for a replay onto the output that this one is not (replayOnto was told another).
    const SurfacePtr pixels = c.runs->unpack();
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, pixels.get());
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_RenderGeometry(renderer, t, v, 4, kQuadIndices, 6);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(t);
}

bool DrawList::blendPicture(SDL_Renderer* renderer, const Command& c, const PixelRect& visible,
                            SDL_Surface* output) {
    PictureDraw d;
    const Picture picture = pictureDraw(c, output, d);
    if (picture != Picture::Drawn) return picture == Picture::ClippedAway;
    const SDL_Color colour = vertices_[c.first].color;
    const std::uint32_t* pixels =
        c.source->texels() + static_cast<std::ptrdiff_t>(d.sy) * c.source->texelPitch() + d.sx;
    int pitch = c.source->texelPitch();
    if (d.copied) {
        // Stretched, the renderer's linear stretch goes straight onto the output.
        if (d.sw != d.dw || d.sh != d.dh) return false;
        if (rendererPending_) SDL_RenderFlush(renderer);
        rendererPending_ = false;
        // Only the part that nothing opaque above covers.
        softblit::copyPixels(
            softblend::targetOf(output), d.dx, d.dy, pixels, pitch * 4, d.dw, d.dh,
            {visible.x0, visible.y0, visible.x1 - visible.x0, visible.y1 - visible.y0});
        return true;
    }
    const bool stretched = d.sw != d.dw || d.sh != d.dh;
    const softblit::AlphaRuns* runs = nullptr;
    if (stretched) {
        pixels =
            stretched_->stretched({c.source->texels(), c.source->texelPitch(), c.source->width(),
                                   c.source->height(), c.serial, SDL_Rect{d.sx, d.sy, d.sw, d.sh}},
                                  d.dw, d.dh, pitch, colour.a == 255 ? &runs : nullptr);
        if (!pixels) return false;
    } else if (colour.a == 255) {
        runs = &stretched_->runsOf(c.serial, c.source->texels(), c.source->texelPitch(),
                                   c.source->width(), c.source->height());
    }
    if (rendererPending_) SDL_RenderFlush(renderer);
    rendererPending_ = false;
    // The renderer stretches a picture as it is, then blends the copy at the picture's alpha.
    if (colour.a == 255)
        softblit::blendPixelAlpha(softblend::targetOf(output), d.dx, d.dy, pixels, pitch * 4, d.dw,
                                  d.dh, runs, stretched ? 0 : d.sx, stretched ? 0 : d.sy);
    else
        // A stretched copy of an opaque texture may hold pixels just short of opaque.
        softblend::blendPicture(softblend::targetOf(output), d.dx, d.dy, pixels, pitch * 4, d.dw,
                                d.dh, colour.a, c.opaqueTexture && !stretched);
    return true;
}

void DrawList::makeStretchedCopiesAhead(SDL_Surface* output) {
    if (!replaysDirectly_) return;
    std::vector<softblit::StretchCache::Wanted> wanted;
    for (const Command& c : commands_) {
        PictureDraw d;
        if (pictureDraw(c, output, d, true) != Picture::Drawn || (d.sw == d.dw && d.sh == d.dh))
            continue;
        wanted.push_back({{c.source->texels(), c.source->texelPitch(), c.source->width(),
                           c.source->height(), c.serial, SDL_Rect{d.sx, d.sy, d.sw, d.sh}},
                          d.dw,
                          d.dh});
    }
    stretched_->makeAhead(wanted);
}

void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
    runs_.clear();
    letGo_.clear();
}

void DrawList::addQuad(const Texture* texture, const SDL_Vertex (&vertices)[4]) {
    commands_.push_back({Kind::Quad, texture && texture->isOpaque(), SDL_BLENDMODE_BLEND,
                         texture ? texture->serial() : 0, texture,
                         static_cast<std::uint32_t>(vertices_.size()), 4, nullptr, nullptr});
    vertices_.insert(vertices_.end(), vertices, vertices + 4);
}

void DrawList::addLetGo(std::shared_ptr<ImageData> image, const SDL_Vertex (&vertices)[4]) {
    commands_.push_back({Kind::Quad, false, SDL_BLENDMODE_BLEND, 0, nullptr,
                         static_cast<std::uint32_t>(vertices_.size()), 4, nullptr, image.get()});
    letGo_.push_back(std::move(image));
    vertices_.insert(vertices_.end(), vertices, vertices + 4);
}

void DrawList::addTriangles(const Texture& texture, SDL_BlendMode blend,
                            const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty()) return;
    commands_.push_back({Kind::Triangles, false, blend, texture.serial(), &texture,
                         static_cast<std::uint32_t>(vertices_.size()),
                         static_cast<std::uint32_t>(vertices.size()), nullptr, nullptr});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

bool DrawList::operator==(const DrawList& other) const {
    static_assert(sizeof(SDL_Vertex) == 20, "vertices compare as bytes: no padding");
    return commands_ == other.commands_ && vertices_.size() == other.vertices_.size() &&
           (vertices_.empty() || std::memcmp(vertices_.data(), other.vertices_.data(),
                                             vertices_.size() * sizeof(SDL_Vertex)) == 0);
}

DrawList::PixelRect DrawList::bounds(const Command& c) const {
    const SDL_Vertex* v = vertices_.data() + c.first;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (std::uint32_t i = 1; i < c.count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    // Every pixel the command may touch, rounded outwards.
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

DrawList::PixelRect DrawList::uncovered(PixelRect r) const {
    // An occluder across the whole of one side takes that side off.
    for (const PixelRect& o : occluders_) {
        if (o.y0 <= r.y0 && o.y1 >= r.y1) {
            if (o.x0 <= r.x0 && o.x1 > r.x0) r.x0 = std::min(o.x1, r.x1);
            if (o.x1 >= r.x1 && o.x0 < r.x1) r.x1 = std::max(o.x0, r.x0);
        }
        if (o.x0 <= r.x0 && o.x1 >= r.x1) {
            if (o.y0 <= r.y0 && o.y1 > r.y0) r.y0 = std::min(o.y1, r.y1);
            if (o.y1 >= r.y1 && o.y0 < r.y1) r.y1 = std::max(o.y0, r.y0);
        }
    }
    return r;
}

bool DrawList::hidesWhatLiesBelow(const Command& c, PixelRect& covered) const {
    if (c.kind != Kind::Quad || (c.source && !c.opaqueTexture) || c.runs || c.letGo) return false;
    const SDL_Vertex* v = vertices_.data() + c.first;
    if (!isAxisAligned(v) || !opaqueColour(v, 4)) return false;
    const float x0 = std::min(v[0].position.x, v[1].position.x),
                x1 = std::max(v[0].position.x, v[1].position.x),
                y0 = std::min(v[0].position.y, v[3].position.y),
                y1 = std::max(v[0].position.y, v[3].position.y);
    // Only the pixels it surely covers, rounded inwards.
    covered = {static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)),
               static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1))};
    return covered.x1 > covered.x0 && covered.y1 > covered.y0;
}

void DrawList::drawQuad(SDL_Renderer* renderer, const Command& c, int outputWidth,
                        int outputHeight) {
    SDL_Vertex v[4];
    std::copy_n(vertices_.data() + c.first, 4, v);
    SDL_Texture* texture = nullptr;
    if (c.source) {
        if (!clipStretched(c, v, outputWidth, outputHeight)) return;
        texture = c.source->get();
        // An opaque picture at full alpha is copied: blending it changes nothing.
        SDL_SetTextureBlendMode(texture, c.opaqueTexture && opaqueColour(v, 4)
                                             ? SDL_BLENDMODE_NONE
                                             : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer, texture, v, 4, kQuadIndices, 6);
}

bool DrawList::clipStretched(const Command& c, SDL_Vertex (&v)[4], int outputWidth,
                             int outputHeight) const {
    // A stretched picture reaching past the output would be stretched
    // whole into a scratch surface first: clip it to the output instead.
    if (!isAxisAligned(v)) return true;
    const int tw = c.source->width(), th = c.source->height();
    const float dw = std::abs(v[1].position.x - v[0].position.x),
                dh = std::abs(v[3].position.y - v[0].position.y),
                sw = std::abs(v[1].tex_coord.x - v[0].tex_coord.x) * float(tw),
                sh = std::abs(v[3].tex_coord.y - v[0].tex_coord.y) * float(th);
    const bool stretched = std::abs(dw - sw) > 0.5f || std::abs(dh - sh) > 0.5f;
    const PixelRect b = bounds(c);
    const bool outside = b.x0 < 0 || b.y0 < 0 || b.x1 > outputWidth || b.y1 > outputHeight;
    if (!stretched || !outside) return true;
    clipAxis(v, &SDL_FPoint::x, &SDL_FPoint::x, 0, 1, float(outputWidth));
    clipAxis(v, &SDL_FPoint::y, &SDL_FPoint::y, 0, 3, float(outputHeight));
    return v[0].position.x != v[1].position.x && v[0].position.y != v[3].position.y;
}

bool DrawList::fillDirectly(SDL_Renderer* renderer, const Command& c, const PixelTarget& target) {
    if (!c.source || !c.source->texels()) return false;
    const SDL_Vertex* v = vertices_.data() + c.first;
    std::size_t count = c.count;
    if (c.kind == Kind::Quad) {
        // Unturned pictures are blits, which the renderer does well.
        if (isAxisAligned(v)) return false;
        scratch_.assign({v[0], v[1], v[2], v[0], v[2], v[3]});
        v = scratch_.data();
        count = scratch_.size();
    }
    const SDL_BlendMode blend = c.kind == Kind::Quad ? SDL_BLENDMODE_BLEND : c.blend;
    if (!spanFillable(blend, v, count)) return false;
    // What the renderer has queued lies below: draw it first.
    if (rendererPending_) SDL_RenderFlush(renderer);
    rendererPending_ = false;
    TexelSource texels{c.source->texels(), c.source->texelPitch(), c.source->width(),
                       c.source->height()};
    texels.litRadius =
        stretched_->litRadiusOf(c.serial, texels.pixels, texels.pitch, texels.width, texels.height);
    if (blend == SDL_BLENDMODE_ADD)
        texels.premultiplied = stretched_->premultipliedOf(c.serial, texels.pixels, texels.pitch,
                                                           texels.width, texels.height);
    if (c.kind == Kind::Triangles && blend == SDL_BLENDMODE_BLEND &&
        fillMagnifiedTriangles(target, texels, v, count, layerVertices_, layer_)) {
        layerUsed_ = true;
        return true;
    }
    fillTriangles(target, texels, blend == SDL_BLENDMODE_ADD ? SpanBlend::Add : SpanBlend::Blend, v,
                  count);
    return true;
}

std::size_t DrawList::replay(SDL_Renderer* renderer, int outputWidth, int outputHeight,
                             SDL_Surface* output) {
    PixelTarget target{};
    const bool direct = directTarget(renderer, output, outputWidth, outputHeight, target);
    blendedHere_ = 0;
    // Top down: what an opaque command covers needs no drawing below it.
    hidden_.assign(commands_.size(), 0);
    visible_.resize(commands_.size());
    occluders_.clear();
    bool cleared = false;
    for (std::size_t i = commands_.size(); i-- > 0;) {
        const Command& c = commands_[i];
        PixelRect b = bounds(c);
        if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= outputWidth || b.y0 >= outputHeight) {
            hidden_[i] = 1;
            continue;
        }
        // Only the part on the output can show.
        b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, outputWidth),
             std::min(b.y1, outputHeight)};
        const bool under = std::any_of(occluders_.begin(), occluders_.end(), [&](const auto& o) {
            return b.x0 >= o.x0 && b.y0 >= o.y0 && b.x1 <= o.x1 && b.y1 <= o.y1;
        });
        if (under) {
            hidden_[i] = 1;
            continue;
        }
        visible_[i] = uncovered(b);
        PixelRect covered;
        if (!hidesWhatLiesBelow(c, covered)) continue;
        if (covered.x0 <= 0 && covered.y0 <= 0 && covered.x1 >= outputWidth &&
            covered.y1 >= outputHeight)
            cleared = true;
        auto area = [](const PixelRect& r) {
            return static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
        };
        if (occluders_.size() < kMaxOccluders) {
            occluders_.push_back(covered);
        } else {
            auto smallest =
                std::min_element(occluders_.begin(), occluders_.end(),
                                 [&](const auto& p, const auto& q) { return area(p) < area(q); });
            if (area(*smallest) < area(covered)) *smallest = covered;
        }
    }
    // Whatever was queued before this frame is drawn before its first fill.
    rendererPending_ = true;
    if (!cleared) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    std::size_t drawn = 0;
    layerUsed_ = false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (hidden_[i]) continue;
        ++drawn;
        Command& c = commands_[i];
        if (c.letGo) {
            // It shows after all: decoded now, it is the quad of its texture from here on.
            const Texture& t = c.letGo->texture(renderer);
            c.source = &t;
            c.serial = t.serial();
            c.opaqueTexture = t.isOpaque();
            c.letGo = nullptr;
        }
        if (c.runs) {
            drawRuns(renderer, c, output, direct);
            if (direct) ++blendedHere_;
            continue;
        }
        if (direct && (fillDirectly(renderer, c, target) || blendFaded(renderer, c, output) ||
                       blendPicture(renderer, c, visible_[i], output))) {
            ++blendedHere_;
            continue;
        }
        rendererPending_ = true;
        if (c.kind == Kind::Quad) {
            drawQuad(renderer, c, outputWidth, outputHeight);
            continue;
        }
        SDL_Texture* texture = c.source->get();
        if (SDL_SetTextureBlendMode(texture, c.blend) != 0)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, texture, vertices_.data() + c.first, static_cast<int>(c.count),
                           nullptr, 0);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // The layer is as big as the magnified fill it last drew (a mist over the whole window is a
    // quarter of the output): once a scene stops drawing one, it would stay through every later
    // scene, the puzzles' peak among them. Kept for a while unused, so that a particle magnified
    // only now and then does not make it again and again.
    layerUnused_ = layerUsed_ ? 0 : layerUnused_ + 1;
    if (layerUnused_ >= kLayerKeptUnused) {
        std::vector<std::uint32_t>().swap(layer_);
        std::vector<SDL_Vertex>().swap(layerVertices_);
    }
    stretched_->endFrame();
    return drawn;
}

}  // namespace engine
