/*
 * Gives the base class its fallbacks, a transparent black pixel and a screenshot that throws, and
 * picks the concrete backend: headless when the options ask for it, the SDL window for any other
 * kind.
 */
#include "engine/platform/backend.h"

#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/platform/headless_backend.h"
#include "engine/platform/sdl_backend.h"

namespace engine {

Color Backend::readPixel(int, int) const {
    return {0, 0, 0, 0};
}

void Backend::screenshot(const std::filesystem::path& file) const {
    throw std::runtime_error("this backend cannot write screenshots: " + file.string());
}

std::unique_ptr<Backend> makeBackend(const RuntimeOptions& options) {
    if (options.backend == BackendKind::Headless)
        return std::make_unique<HeadlessBackend>(options.windowWidth, options.windowHeight);
    return std::make_unique<SdlBackend>(options.windowWidth, options.windowHeight, options.title);
}

}  // namespace engine
