// The pixel size of a PNG or JPEG file read from its header, so that an image
// can be placed and measured before (or without) its pixels being decoded.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Nothing for a file that is neither, or whose header is cut short or damaged.
std::optional<PixelSize> readPixelSize(const std::filesystem::path& path);

}  // namespace engine
