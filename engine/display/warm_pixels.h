// Memory touched ahead, on worker threads, for the pixel buffers a scene is about to make. The
// first touch of fresh memory costs more than filling it (about 0.7 ms a MiB on one thread),
// and would fall on the one thread that fills a buffer (SDL clears a new surface's pixels on
// the main thread), so blocks of the sizes to come are touched side by side first and handed
// to the next allocations of those sizes through SDL's allocator (textures' pixels included).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class WarmPixels {
  public:
    // Buffers coming to less than this in all are left alone: this thread touches them as fast.
    static constexpr std::size_t kLeastInAll = 6 * 1024 * 1024;

    // Blocks for pixel buffers of these byte counts, touched on up to eight threads, one for
    // each 2 MiB (this one among them, all joined before this returns); nothing below
    // kLeastInAll. While this object lives, each block is handed to the next SDL allocation of
    // its size; those not taken are freed with it.
    explicit WarmPixels(const std::vector<std::size_t>& bytes);
    ~WarmPixels();
    WarmPixels(const WarmPixels&) = delete;
    WarmPixels& operator=(const WarmPixels&) = delete;

    // Whether SDL's allocations go through ours (they must from before SDL's first one); when
    // not, nothing is touched ahead.
    static bool available();
    // Blocks made by this object and not taken yet.
    std::size_t waiting() const;

  private:
    std::vector<void*> mine_;
};

}  // namespace engine
