// Image: a picture by file name, or one frame of an image sheet, shown at a
// display size in points and placed by its anchor. An image can carry a mask
// (with an offset and scale) and take touches only where the mask shows it.
#pragma once

#include <memory>
#include <string>

#include "engine/display/display_object.h"
#include "engine/display/image_cache.h"
#include "engine/display/image_sheet.h"
#include "engine/display/mask.h"

namespace engine {

class Runtime;

class Image : public DisplayObject {
  public:
    // Shown at width x height points; the "@2x"/"@4x" file is used when the
    // content scale calls for it, so variants only change sharpness.
    [[nodiscard]] static std::shared_ptr<Image> load(Runtime& runtime, const std::string& file,
                                                     float width, float height);
    // The file named in full, one point per pixel.
    [[nodiscard]] static std::shared_ptr<Image> load(Runtime& runtime, const std::string& file);
    // Frame `number` (1-based) of a sheet, at its size in sheet units (its
    // canvas when trimmed), or at an explicit size.
    [[nodiscard]] static std::shared_ptr<Image> fromSheet(std::shared_ptr<ImageSheet> sheet,
                                                          int number);
    [[nodiscard]] static std::shared_ptr<Image> fromSheet(std::shared_ptr<ImageSheet> sheet,
                                                          int number, float width, float height);

    float width() const override { return width_; }
    float height() const override { return height_; }
    void setSize(float width, float height);
    // The file name as asked for (the sheet's, for a frame).
    const std::string& file() const;
    const ImageSheetPtr& sheet() const { return sheet_; }
    const std::shared_ptr<ImageData>& data() const { return data_; }
    int sheetFrame() const { return frame_; }

    void setMask(MaskPtr mask);
    const MaskPtr& mask() const { return mask_; }
    // Offset of the mask's centre from the image's centre, in local units.
    void setMaskOffset(float x, float y);
    void setMaskScale(float x, float y);
    const MaskPlacement& maskPlacement() const { return placement_; }
    // On: a touch counts only where the mask shows the image.
    void setMaskHitTest(bool on) { maskHitTest_ = on; }
    bool maskHitTest() const { return maskHitTest_; }

    bool hitTestLocal(Point local) const override;
    // A masked image whose masked copy is made (or made ahead, for its next draw).
    bool hasMaskedCopy() const { return composed_ || composedAhead_; }
    // A masked or faded copy made to draw this image.
    bool holdsDrawnCopy() const { return composed_ || composedAhead_ || faded_; }
    // Lets go of them, for an image hidden for good (a piece set in place under the finished
    // picture); they are made again from the pixels if it is ever shown, not ahead of that.
    void letGoOfDrawnCopies();
    // Masked, and its masked texture made already (by prepareToDraw on the software renderer):
    // the next draw composes nothing.
    bool maskedTextureReady() const { return mask_ && composed_ && !composedDirty_; }

    // The part of the source image drawn and where it lands in the local box.
    struct Source {
        SDL_Rect pixels{0, 0, 0, 0};  // in the image's pixels, clipped to the image
        float destX = 0, destY = 0, destW = 0, destH = 0;  // in box units from its top-left
    };
    Source source() const;

    // Its picture held as runs that its draw takes as they are (ImageData::drawnRuns), and
    // shown where it stands one picture pixel to a window pixel, unturned: its next draw needs
    // no texture.
    bool drawsHeldRuns() const;

    // Masked, and its masked copy is neither made nor made ahead.
    bool needsComposing() const {
        return mask_ && (composedDirty_ || !composed_) && !composedAhead_;
    }
    // Let go of by letGoOfDrawnCopies and not drawn since: nothing is made ahead for it.
    bool isLetGo() const { return letGo_; }
    // The masked copy made away from the draw (prepare.h): composed from the decoded `picture`
    // into `out` (`part.pixels` in size) calling nothing of SDL, so on any thread; then handed
    // over as the texture it was composed into, or as a surface the next draw makes one of.
    void composeMaskedInto(SDL_Surface* out, SDL_Surface* picture, const Source& part) const;
    void takeMaskedCopy(std::shared_ptr<Texture> texture);
    void takeMaskedCopy(SurfacePtr surface);

  protected:
    Image() = default;
    void drawSelf(RenderContext& context, const Affine& localToContent, float alpha) override;

    std::shared_ptr<ImageData> data_;
    std::string file_;  // as asked for: another name may have found the same file
    ImageSheetPtr sheet_;
    int frame_ = 0;  // sheet frame, 0 for a whole image
    float width_ = 0, height_ = 0;

  private:
    MaskPtr mask_;
    MaskPlacement placement_;
    bool maskHitTest_ = false;
    std::shared_ptr<Texture> composed_;  // the masked texture, remade when the mask changes
    bool composedDirty_ = true;
    SurfacePtr composedAhead_;  // the masked copy made ahead, for the next draw
    bool letGo_ = false;
    // An image that stands at one alpha below 1 is drawn from a copy with that
    // alpha built in: blending with a faded texture is the renderer's slow path.
    std::shared_ptr<Texture> faded_;
    float fadedAlpha_ = 1, lastAlpha_ = 1;
    int sameAlphaDraws_ = 0;
    const Texture* fadedFor_ = nullptr;
    SDL_Rect fadedPixels_{0, 0, 0, 0};  // the part of the image the copy was made from
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
