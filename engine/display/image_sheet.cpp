#include "engine/display/image_sheet.h"

#include <stdexcept>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"

namespace engine {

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
    return sheet;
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
