// Image sheets: one image cut into numbered frames by a sheet description.
// A trimmed frame is shown at its untrimmed canvas size, anchored at the
// canvas centre; a frame may reach past the image's edge (that part is empty).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/display/image_cache.h"

namespace engine {

class Runtime;

struct SheetFrame {
    int x = 0, y = 0, width = 0, height = 0;  // rectangle in the sheet's units
    bool trimmed = false;
    int sourceX = 0, sourceY = 0;           // the rectangle's place inside its canvas
    int sourceWidth = 0, sourceHeight = 0;  // the canvas size
};

struct SheetLayout {
    std::vector<SheetFrame> frames;  // frame k is frames[k - 1]
    // Size of the image the rectangles refer to (the base image); 0 = the
    // loaded file's pixel size. A higher-resolution variant is mapped onto the
    // rectangles by the ratio of its size to this one.
    int sheetContentWidth = 0, sheetContentHeight = 0;
    // Nothing of the picture but these frames is ever drawn (it is no one's whole picture): its
    // pixels beyond the frames, and a margin, are then not held.
    bool framesOnly = false;
};

class ImageSheet {
  public:
    // With a sheet content size, the variant the content scale calls for is
    // loaded when it exists; without one, the file named in full. Throws
    // AssetError for a missing file and SheetError (naming the file) for a
    // frame that starts outside the image or has no size.
    [[nodiscard]] static std::shared_ptr<ImageSheet> create(Runtime& runtime,
                                                            const std::string& file,
                                                            SheetLayout layout);

    int frameCount() const { return static_cast<int>(layout_.frames.size()); }
    // Frame by its 1-based number; throws std::out_of_range.
    const SheetFrame& frame(int number) const;
    const std::string& file() const { return file_; }  // as asked for
    ImageData& image() const { return *image_; }
    // Image pixels per sheet unit on each axis.
    float pixelRatioX() const { return ratioX_; }
    float pixelRatioY() const { return ratioY_; }
    Runtime& runtime() const { return *runtime_; }

    // Size of a frame as shown (its canvas when trimmed), in sheet units.
    float frameWidth(int number) const;
    float frameHeight(int number) const;

  private:
    ImageSheet() = default;
    // For a frames-only sheet: the picture's pixels right of and below its frames are left out.
    void keepOnlyFramedPart();
    Runtime* runtime_ = nullptr;
    std::shared_ptr<ImageData> image_;
    std::string file_;
    SheetLayout layout_;
    float ratioX_ = 1, ratioY_ = 1;
};

using ImageSheetPtr = std::shared_ptr<ImageSheet>;

}  // namespace engine
