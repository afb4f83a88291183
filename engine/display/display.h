// The content area: 480 x 320 logical points, letterboxed into any window,
// and the content scale that picks the image variant ("@2x" from 1.5,
// "@4x" from 3).
#pragma once

#include <string>

#include "engine/display/geometry.h"

namespace engine {

struct Letterbox {
    float scale = 1;                 // window pixels per content point
    float offsetX = 0, offsetY = 0;  // window pixels left of / above the content
};

// Fits the content into the window, keeping its aspect, centred.
Letterbox letterboxFor(int windowWidth, int windowHeight, float contentWidth, float contentHeight);

// "" below 1.5, "@2x" from 1.5, "@4x" from 3 (pixels per point).
const char* imageSuffixFor(double contentScale);
// Pixel factor of a suffix: 1, 2 or 4.
int suffixFactor(const std::string& suffix);
// "carsprites/fire.png" + "@2x" -> "carsprites/fire@2x.png".
std::string withSuffix(const std::string& file, const std::string& suffix);

class Display {
  public:
    Display(float contentWidth, float contentHeight, int windowWidth, int windowHeight,
            double contentScaleOverride = 0);

    float contentWidth() const { return contentWidth_; }
    float contentHeight() const { return contentHeight_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    void setWindowSize(int width, int height);
    const Letterbox& letterbox() const { return letterbox_; }

    // Pixels per point for choosing images (the letterbox scale unless overridden).
    double imageScale() const;
    // Points per pixel, as a device reports its content scale (0.5 at two pixels per point).
    double contentScaleX() const { return 1.0 / imageScale(); }
    std::string imageSuffix() const { return imageSuffixFor(imageScale()); }

    // Content coordinates of the window's top-left corner (negative when the
    // window shows margins beside the content) and the visible content size.
    float screenOriginX() const;
    float screenOriginY() const;
    float actualContentWidth() const;
    float actualContentHeight() const;

    Point windowToContent(float windowX, float windowY) const;
    Point contentToWindow(float contentX, float contentY) const;
    Affine contentToWindowTransform() const;

  private:
    float contentWidth_, contentHeight_;
    int windowWidth_, windowHeight_;
    double scaleOverride_;
    Letterbox letterbox_;
};

}  // namespace engine
