#include "engine/display/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/display/display.h"
#include "engine/display/render_context.h"

namespace engine {

std::shared_ptr<Image> Image::load(Runtime& runtime, const std::string& file, float width,
                                   float height) {
    auto img = std::shared_ptr<Image>(new Image());
    img->data_ = runtime.images().load(file, true);
    img->file_ = file;
    img->width_ = width;
    img->height_ = height;
    return img;
}

std::shared_ptr<Image> Image::load(Runtime& runtime, const std::string& file) {
    auto img = std::shared_ptr<Image>(new Image());
    img->data_ = runtime.images().load(file, false);
    img->file_ = file;
    img->width_ = static_cast<float>(img->data_->pixelWidth());
    img->height_ = static_cast<float>(img->data_->pixelHeight());
    return img;
}

std::shared_ptr<Image> Image::fromSheet(std::shared_ptr<ImageSheet> sheet, int number) {
    const float w = sheet->frameWidth(number), h = sheet->frameHeight(number);
    return fromSheet(std::move(sheet), number, w, h);
}

std::shared_ptr<Image> Image::fromSheet(std::shared_ptr<ImageSheet> sheet, int number, float width,
                                        float height) {
    sheet->frame(number);  // throws for a frame the sheet lacks
    auto img = std::shared_ptr<Image>(new Image());
    img->data_ = std::shared_ptr<ImageData>(sheet, &sheet->image());
    img->sheet_ = std::move(sheet);
    img->frame_ = number;
    img->width_ = width;
    img->height_ = height;
    return img;
}

const std::string& Image::file() const {
    return sheet_ ? sheet_->file() : file_;
}

void Image::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    composedDirty_ = true;
    composedAhead_.reset();
}

void Image::setMask(MaskPtr mask) {
    mask_ = std::move(mask);
    composed_.reset();
    composedDirty_ = true;
    composedAhead_.reset();
}

void Image::setMaskOffset(float x, float y) {
    placement_.offsetX = x;
    placement_.offsetY = y;
    composedDirty_ = true;
    composedAhead_.reset();
}

void Image::setMaskScale(float x, float y) {
    placement_.scaleX = x;
    placement_.scaleY = y;
    composedDirty_ = true;
    composedAhead_.reset();
}

Image::Source Image::source() const {
    Source s;
    // Past the part of the picture that is held, nothing is drawn.
    const int imgW = data_->heldWidth(), imgH = data_->heldHeight();
    if (!sheet_) {
        s.pixels = {0, 0, imgW, imgH};
        const bool whole = imgW == data_->pixelWidth() && imgH == data_->pixelHeight();
        s.destW = whole ? width_ : width_ * static_cast<float>(imgW) / data_->pixelWidth();
        s.destH = whole ? height_ : height_ * static_cast<float>(imgH) / data_->pixelHeight();
        return s;
    }
    const SheetFrame& f = sheet_->frame(frame_);
    const float rx = sheet_->pixelRatioX(), ry = sheet_->pixelRatioY();
    const float natW = sheet_->frameWidth(frame_), natH = sheet_->frameHeight(frame_);
    const float sx = natW > 0 ? width_ / natW : 0, sy = natH > 0 ? height_ / natH : 0;
    // The frame in image pixels, clipped to the image: past the edge nothing is drawn.
    const int px0 = static_cast<int>(std::lround(f.x * rx)),
              py0 = static_cast<int>(std::lround(f.y * ry));
    const int px1 = std::min(imgW, static_cast<int>(std::lround((f.x + f.width) * rx)));
    const int py1 = std::min(imgH, static_cast<int>(std::lround((f.y + f.height) * ry)));
    s.pixels = {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
    const float ox = f.trimmed ? static_cast<float>(f.sourceX) : 0.0f;
    const float oy = f.trimmed ? static_cast<float>(f.sourceY) : 0.0f;
    s.destX = ox * sx;
    s.destY = oy * sy;
    s.destW = s.pixels.w / rx * sx;
    s.destH = s.pixels.h / ry * sy;
    return s;
}

bool Image::drawsHeldRuns() const {
    if (mask_ || !data_->drawnRuns() || !data_->display()) return false;
    const Affine t = data_->display()->contentToWindowTransform() * contentTransform();
    const Source s = source();
    return t.b == 0 && t.c == 0 && std::lround(s.destW * t.a) == s.pixels.w &&
           std::lround(s.destH * t.d) == s.pixels.h;
}

bool Image::hitTestLocal(Point local) const {
    const Bounds box = localBox();
    if (!box.contains(local.x, local.y)) return false;
    if (!maskHitTest_ || !mask_) return true;
    return maskCoverageAt(*mask_, placement_, width_, height_, local.x - box.xMin,
                          local.y - box.yMin) > 0;
}

namespace {
// The region of a straight-alpha surface with its alpha multiplied by `alpha`.
std::shared_ptr<Texture> fadedCopy(SDL_Renderer* renderer, SDL_Surface* src, const SDL_Rect& r,
                                   float alpha) {
    SurfacePtr out(makeArgbSurface(r.w, r.h));
    const std::uint32_t k = static_cast<std::uint32_t>(std::lround(alpha * 255.0f));
    for (int y = 0; y < r.h; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                   (r.y + y) * src->pitch) +
            r.x;
        auto* o = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                   y * out->pitch);
        for (int x = 0; x < r.w; ++x) {
            const std::uint32_t a = ((in[x] >> 24) * k + 127) / 255;
            o[x] = (a << 24) | (in[x] & 0x00FFFFFFu);
        }
    }
    return Texture::fromSurface(renderer, out.get());
}
}  // namespace

void Image::drawSelf(RenderContext& context, const Affine& localToContent, float alpha) {
    letGo_ = false;
    const Source s = source();
    if (s.pixels.w <= 0 || s.pixels.h <= 0) return;
    const Bounds box = localBox();
    const Color tint{1, 1, 1, alpha};
    if (mask_) {
        if (composedDirty_ || !composed_) {
            SurfacePtr masked =
                composedAhead_ ? std::move(composedAhead_)
                               : composeMasked(data_->surface(), s.pixels, *mask_, placement_,
                                               width_, height_, s.destX, s.destY, s.destW, s.destH);
            composed_ = Texture::fromSurface(context.renderer(), masked.get());
            composedDirty_ = false;
        }
        context.drawTexture(*composed_, localToContent, box.xMin + s.destX, box.yMin + s.destY,
                            s.destW, s.destH, 0, 0, 1, 1, tint);
        return;
    }
    sameAlphaDraws_ = alpha == lastAlpha_ ? sameAlphaDraws_ + 1 : 0;
    lastAlpha_ = alpha;
    const float x0 = box.xMin + s.destX, y0 = box.yMin + s.destY;
    // The part drawn, in fractions of the pixels held: the runs and the texture are of that size.
    const float hw = static_cast<float>(data_->heldWidth()),
                hh = static_cast<float>(data_->heldHeight());
    const float u0 = s.pixels.x / hw, v0 = s.pixels.y / hh, u1 = (s.pixels.x + s.pixels.w) / hw,
                v1 = (s.pixels.y + s.pixels.h) / hh;
    // A mostly clear picture held as runs is drawn from them where the replay can: it then
    // never takes the memory of its pixels. Any other draw of it unpacks them, for good.
    if (const std::shared_ptr<const PixelRuns> runs = data_->drawnRuns()) {
        if (context.drawRuns(runs, localToContent, x0, y0, s.destW, s.destH, u0, v0, u1, v1,
                             tint)) {
            faded_.reset();
            return;
        }
    }
    // One let go of (it lies under an opaque cover) is decoded only if the replay finds it shown.
    if (data_->isLetGo()) {
        faded_.reset();
        context.drawLetGo(data_, localToContent, x0, y0, s.destW, s.destH, u0, v0, u1, v1, tint);
        return;
    }
    Texture& t = data_->texture(context.renderer());
    // A picture that a draw needs a texture for is not traded for its runs.
    data_->drawnFromTexture(context.wouldDrawRuns(t.width(), t.height(), localToContent, x0, y0,
                                                  s.destW, s.destH, u0, v0, u1, v1, tint));
    // An opaque picture is not copied: its faded draw is cheap (every pixel's alpha is the
    // fade's own), and a copy of a big one (the board's help picture) would cost a long frame
    // once the fade that brings it in has ended, and its memory. Nor is one the software
    // renderer's replay blends unturned straight from its texture, as fast as from a copy.
    if (alpha < 1 && sameAlphaDraws_ >= 2 && !t.isOpaque() &&
        !context.blendsUnturned(t, localToContent, x0, y0, s.destW, s.destH)) {
        const SDL_Rect& was = fadedPixels_;
        const bool samePixels = was.x == s.pixels.x && was.y == s.pixels.y && was.w == s.pixels.w &&
                                was.h == s.pixels.h;
        // A sprite's new frame is another part of the same texture.
        if (!faded_ || fadedAlpha_ != alpha || fadedFor_ != &t || !samePixels) {
            faded_ = fadedCopy(context.renderer(), data_->surface(), s.pixels, alpha);
            fadedAlpha_ = alpha;
            fadedFor_ = &t;
            fadedPixels_ = s.pixels;
        }
        context.drawTexture(*faded_, localToContent, x0, y0, s.destW, s.destH, 0, 0, 1, 1,
                            {1, 1, 1, 1});
        return;
    }
    faded_.reset();
    context.drawTexture(t, localToContent, x0, y0, s.destW, s.destH, u0, v0, u1, v1, tint);
}

void Image::letGoOfDrawnCopies() {
    letGo_ = true;
    composed_.reset();
    composedAhead_.reset();
    composedDirty_ = true;
    faded_.reset();
    fadedFor_ = nullptr;
}

void Image::composeMaskedInto(SDL_Surface* out, SDL_Surface* picture, const Source& part) const {
    engine::composeMaskedInto(out, picture, part.pixels, *mask_, placement_, width_, height_,
                              part.destX, part.destY, part.destW, part.destH);
}

void Image::takeMaskedCopy(std::shared_ptr<Texture> texture) {
    composed_ = std::move(texture);
    composedDirty_ = false;
}

void Image::takeMaskedCopy(SurfacePtr surface) {
    composedAhead_ = std::move(surface);
}

}  // namespace engine
