// A scene's pictures made ready ahead of their first draw: decoded and masked side by side before
// a frame that shows them, or queued to be decoded and composed in frames that draw nothing.
#pragma once

#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/image_cache.h"

namespace engine {

class Runtime;

// Makes every image under `root` that its next frame will draw (visible, at an
// alpha above 0 all the way up) ready to draw, so that frame does not decode
// or compose them one after another: pictures not decoded yet are decoded
// (those decoded ahead and held packed are unpacked), and masked images compose their masked copy,
// side by side on worker threads, all joined before this returns. A picture that cannot be decoded
// is left for its draw to report. On the software renderer the pictures are
// decoded into their textures; on others the textures are made by the draw.
// `fadingIn`: objects at alpha 0 now that fade in from the next frame on.
void prepareToDraw(const DisplayObject& root,
                   const std::vector<const DisplayObject*>& fadingIn = {});

// Queues every masked image under `root` that has no masked copy yet (a piece dealt later) to
// have it composed in frames that draw nothing, once the Idle hooks run (after the decoding
// ahead), while the frame's idle time lasts; its picture must be decoded by then, else the
// image is left to its draw.
void composeAhead(Runtime& runtime, const DisplayObject& root);

// Queues every image under `root` that has not been drawn yet to be decoded ahead of its first
// draw (ImageCache::decodeAhead). A scene calls it for pictures it builds hidden and shows later.
// `leftOut`: objects under `root` left to be decoded when shown.
void decodeAhead(Runtime& runtime, const DisplayObject& root,
                 ImageCache::Hold hold = ImageCache::Hold::Pixels,
                 const std::vector<const DisplayObject*>& leftOut = {});

}  // namespace engine
