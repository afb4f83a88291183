/*
 * Fits a fixed content area into a window and converts points between the two. The constructor and
 * setWindowSize both derive the letterbox through letterboxFor, and the coordinate methods read
 * that stored result. Image choice can part from it: a positive override replaces the letterbox
 * scale in imageScale but leaves the geometry as it was.
 */
#include "engine/display/display.h"

#include <algorithm>

namespace engine {

Letterbox letterboxFor(int windowWidth, int windowHeight, float contentWidth, float contentHeight) {
    Letterbox box;
    // An empty window or content keeps the default scale of 1, so the divisions by scale below
    // stay finite.
    if (windowWidth <= 0 || windowHeight <= 0 || contentWidth <= 0 || contentHeight <= 0)
        return box;
    // The smaller ratio lets both sides fit: 480 x 320 in 1200 x 640 takes min(2.5, 2) = 2, which
    // leaves offsetX = (1200 - 960) / 2 = 120.
    box.scale = std::min(windowWidth / contentWidth, windowHeight / contentHeight);
    box.offsetX = (windowWidth - contentWidth * box.scale) / 2;
    box.offsetY = (windowHeight - contentHeight * box.scale) / 2;
    return box;
}

const char* imageSuffixFor(double contentScale) {
    if (contentScale >= 3.0) return "@4x";
    if (contentScale >= 1.5) return "@2x";
    return "";
}

int suffixFactor(const std::string& suffix) {
    if (suffix == "@4x") return 4;
    if (suffix == "@2x") return 2;
    return 1;
}

std::string withSuffix(const std::string& file, const std::string& suffix) {
    const auto slash = file.find_last_of('/');
    const auto dot = file.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "a.b/c" with "@2x" becomes "a.b/c@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return file + suffix;
    return file.substr(0, dot) + suffix + file.substr(dot);
}

Display::Display(float contentWidth, float contentHeight, int windowWidth, int windowHeight,
                 double contentScaleOverride)
    : contentWidth_(contentWidth),
      contentHeight_(contentHeight),
      windowWidth_(windowWidth),
      windowHeight_(windowHeight),
      scaleOverride_(contentScaleOverride),
      letterbox_(letterboxFor(windowWidth, windowHeight, contentWidth, contentHeight)) {}

void Display::setWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    letterbox_ = letterboxFor(width, height, contentWidth_, contentHeight_);
}

double Display::imageScale() const {
    return scaleOverride_ > 0 ? scaleOverride_ : letterbox_.scale;
}

float Display::screenOriginX() const {
    // With offsetX 120 at scale 2, the window's left edge lies at content x = -60.
    return -letterbox_.offsetX / letterbox_.scale;
}
float Display::screenOriginY() const {
    return -letterbox_.offsetY / letterbox_.scale;
}
float Display::actualContentWidth() const {
    return windowWidth_ / letterbox_.scale;
}
float Display::actualContentHeight() const {
    return windowHeight_ / letterbox_.scale;
}

Point Display::windowToContent(float windowX, float windowY) const {
    return {(windowX - letterbox_.offsetX) / letterbox_.scale,
            (windowY - letterbox_.offsetY) / letterbox_.scale};
}

Point Display::contentToWindow(float contentX, float contentY) const {
    return {contentX * letterbox_.scale + letterbox_.offsetX,
            contentY * letterbox_.scale + letterbox_.offsetY};
}

Affine Display::contentToWindowTransform() const {
    // Scales first, then shifts, to agree with contentToWindow; swapped, the offsets would be
    // scaled too.
    return Affine::translate(letterbox_.offsetX, letterbox_.offsetY) *
           Affine::scale(letterbox_.scale, letterbox_.scale);
}

}  // namespace engine
