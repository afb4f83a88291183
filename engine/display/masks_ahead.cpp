#include "engine/display/masks_ahead.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/errors.h"
#include "engine/core/memory.h"
#include "engine/core/runtime.h"
#include "engine/display/image_cache.h"
#include "engine/display/image_decoder.h"
#include "engine/display/mask.h"

namespace engine {

namespace {

// A mask @4x is a few hundred rows; this many take well under a millisecond.
constexpr int kRowsPerSlice = 32;

// The queue, worked on by the runtime's Idle hook: at least one slice a frame, then more while
// the frame's idle time lasts.
class MasksAhead : public Service {
  public:
    explicit MasksAhead(Runtime& runtime) : runtime_(runtime) {
        idle_ = runtime.addFrameHook(FramePhase::Idle, [this] { work(); });
    }
    void add(const std::string& file) {
        if (std::find(queue_.begin(), queue_.end(), file) == queue_.end()) queue_.push_back(file);
    }
    std::size_t pending() const { return queue_.size(); }

  private:
    void work() {
        ImageCache& cache = runtime_.images();
        bool worked = false;
        auto mayWork = [&] {
            return !worked || std::chrono::steady_clock::now() < runtime_.idleDeadline();
        };
        while (!queue_.empty() && mayWork()) {
            const std::string& file = queue_.front();
            try {
                if (cache.cachedMask(file)) {
                    // Loaded since it was queued (the scene came first): nothing left to do.
                    decoder_.reset();
                } else {
                    if (!decoder_) {
                        const auto path = cache.paths().find(file);
                        if (!path) throw AssetError(file, "not found");
                        decoder_ = std::make_unique<ImageDecoder>(*path, file);
                    }
                    for (;;) {
                        worked = true;
                        if (decoder_->decodeRows(kRowsPerSlice)) break;
                        if (!mayWork()) return;
                    }
                    SurfacePtr pixels = decoder_->take();
                    cache.keepMask(file, Mask::fromSurface(pixels.get(), file));
                    decodedSinceTrim_ = true;
                }
            } catch (const AssetError&) {
                // Mask::loadAll meets the same fault and reports it where the mask is wanted.
            }
            decoder_.reset();
            queue_.pop_front();
            // The last of a batch: the decoders' pixels are gone, and so is their memory (a
            // batch found cached already freed nothing).
            if (queue_.empty() && decodedSinceTrim_) {
                releaseFreeMemory();
                decodedSinceTrim_ = false;
            }
        }
    }

    Runtime& runtime_;
    std::deque<std::string> queue_;
    std::unique_ptr<ImageDecoder> decoder_;  // of queue_.front(), once started
    bool decodedSinceTrim_ = false;
    Connection idle_;
};

}  // namespace

void decodeMasksAhead(Runtime& runtime, const std::vector<std::string>& files) {
    MasksAhead& ahead = runtime.service<MasksAhead>();
    for (const std::string& file : files) ahead.add(file);
}

std::size_t masksAheadPending(Runtime& runtime) {
    return runtime.service<MasksAhead>().pending();
}

}  // namespace engine
