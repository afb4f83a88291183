// The content configuration the platform reads before start-up: the logical screen, letterbox
// scaling, the frame rate, the image-suffix thresholds and the build's metadata.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/runtime.h"

namespace shell {

struct ImageSuffix {
    std::string_view suffix;
    double fromScale;  // used when the content scale factor is at least this
};

struct ContentConfig {
    // Given for portrait, used in landscape: every layout works in 480 x 320 points.
    float portraitWidth = 320, portraitHeight = 480;
    bool landscape = true;
    bool letterbox = true;  // the whole content stays visible; margins lie outside it
    int framesPerSecond = 30;
    std::array<ImageSuffix, 2> imageSuffixes{{{"@2x", 1.5}, {"@4x", 3}}};
    std::string_view appName = "Zindle";
    std::string_view version = "1.13";
    std::string_view mode = "release";

    float width() const { return landscape ? portraitHeight : portraitWidth; }
    float height() const { return landscape ? portraitWidth : portraitHeight; }
};

inline constexpr ContentConfig kContent{};

// Runtime options for the content above, in a window of the given size.
engine::RuntimeOptions contentRuntimeOptions(engine::BackendKind backend, int windowWidth,
                                             int windowHeight);

}  // namespace shell
