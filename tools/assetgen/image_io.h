// Encoders from a cairo image surface to PNG (straight alpha) and JPEG
// bytes, and a header reader that tells a written picture's pixel size.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

// The surface must be CAIRO_FORMAT_ARGB32 (premultiplied, as cairo draws).
Bytes encodePng(cairo_surface_t* surface);
// Flattens onto white first, so stray transparency cannot turn black.
Bytes encodeJpeg(cairo_surface_t* surface, int quality = 90);

struct ImageInfo {
    Format format;
    Size pixels;
};
// A decoded PNG as straight RGBA rows (for checks and tests).
struct RgbaImage {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    int alpha(int x, int y) const { return px[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};
// nullopt when the file is missing or no PNG.
std::optional<RgbaImage> decodePng(const std::string& path);

// Reads only the header of a PNG or JPEG file; nullopt when it is neither.
std::optional<ImageInfo> readImageInfo(const std::string& path);

}  // namespace assetgen
