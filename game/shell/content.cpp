/*
 * Fills the runtime's options from kContent, whose landscape flag swaps the portrait 320 x 480 to
 * 480 x 320, while the window size stays the caller's.
 */
#include "game/shell/content.h"

namespace shell {

engine::RuntimeOptions contentRuntimeOptions(engine::BackendKind backend, int windowWidth,
                                             int windowHeight) {
    engine::RuntimeOptions options;
    options.backend = backend;
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    options.contentWidth = kContent.width();
    options.contentHeight = kContent.height();
    return options;
}

}  // namespace shell
