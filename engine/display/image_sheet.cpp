#include "engine/display/image_sheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

// Pixels kept around the frames, in sheet units: whatever a stretch reads next to a frame's edge
// stays what it was in the whole picture.
constexpr float kKeptMargin = 2;

// The smallest size from `least` up to `whole` at which each of `edges` (in pixels) survives
// the trip through a texture coordinate: the draw gives a frame's edges as fractions of the
// texture's size, and the renderer takes whole texels of them again (truncating).
int exactSize(int least, int whole, const std::vector<int>& edges) {
    for (int size = least; size < whole; ++size) {
        const float s = static_cast<float>(size);
        if (std::all_of(edges.begin(), edges.end(), [s](int e) {
                return static_cast<int>(static_cast<float>(e) / s * s) == e;
            }))
            return size;
    }
    return whole;
}

}  // namespace

std::shared_ptr<ImageSheet> ImageSheet::create(Runtime& runtime, const std::string& file,
                                               SheetLayout layout) {
    const bool sized = layout.sheetContentWidth > 0 && layout.sheetContentHeight > 0;
    auto sheet = std::shared_ptr<ImageSheet>(new ImageSheet());
    sheet->runtime_ = &runtime;
    sheet->image_ = runtime.images().load(file, sized);
    sheet->file_ = file;
    const int unitsW = sized ? layout.sheetContentWidth : sheet->image_->pixelWidth();
    const int unitsH = sized ? layout.sheetContentHeight : sheet->image_->pixelHeight();
    sheet->ratioX_ = static_cast<float>(sheet->image_->pixelWidth()) / static_cast<float>(unitsW);
    sheet->ratioY_ = static_cast<float>(sheet->image_->pixelHeight()) / static_cast<float>(unitsH);

    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const SheetFrame& f = layout.frames[i];
        const std::string which = "image sheet \"" + file + "\": frame " + std::to_string(i + 1);
        if (f.width <= 0 || f.height <= 0) throw SheetError(file, which + " has no size");
        // A frame may reach past the right or bottom edge, but must start inside.
        if (f.x < 0 || f.y < 0 || f.x >= unitsW || f.y >= unitsH)
            throw SheetError(file, which + " at (" + std::to_string(f.x) + ", " +
                                       std::to_string(f.y) + ") lies outside the " +
                                       std::to_string(unitsW) + " x " + std::to_string(unitsH) +
                                       " image");
        if (f.trimmed && (f.sourceWidth <= 0 || f.sourceHeight <= 0))
            throw SheetError(file, which + " is trimmed from a canvas without size");
    }
    sheet->layout_ = std::move(layout);
    if (sheet->layout_.framesOnly) sheet->keepOnlyFramedPart();
    return sheet;
}

void ImageSheet::keepOnlyFramedPart() {
    const int imgW = image_->pixelWidth(), imgH = image_->pixelHeight();
    std::vector<int> xs{0}, ys{0};
    int right = 1, bottom = 1;
    for (const SheetFrame& f : layout_.frames) {
        // The frame's edges in pixels as an image draws them (Image::source).
        const int x0 = static_cast<int>(std::lround(f.x * ratioX_));
        const int y0 = static_cast<int>(std::lround(f.y * ratioY_));
        const int x1 = std::min(imgW, static_cast<int>(std::lround((f.x + f.width) * ratioX_)));
        const int y1 = std::min(imgH, static_cast<int>(std::lround((f.y + f.height) * ratioY_)));
        xs.insert(xs.end(), {x0, x1});
        ys.insert(ys.end(), {y0, y1});
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    }
    right = std::min(imgW, right + static_cast<int>(std::ceil(kKeptMargin * ratioX_)));
    bottom = std::min(imgH, bottom + static_cast<int>(std::ceil(kKeptMargin * ratioY_)));
    image_ = runtime_->images().loadTopLeft(image_, exactSize(right, imgW, xs),
                                            exactSize(bottom, imgH, ys));
}

const SheetFrame& ImageSheet::frame(int number) const {
    if (number < 1 || number > frameCount())
        throw std::out_of_range("image sheet \"" + file() + "\" has no frame " +
                                std::to_string(number));
    return layout_.frames[static_cast<std::size_t>(number - 1)];
}

float ImageSheet::frameWidth(int number) const {
    const SheetFrame& f = frame(number);
    return static_cast<float>(f.trimmed ? f.sourceWidth : f.width);
}

float ImageSheet::frameHeight(int number) const {
    const SheetFrame& f = frame(number);
    return static_cast<float>(f.trimmed ? f.sourceHeight : f.height);
}

}  // namespace engine
