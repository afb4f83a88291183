#include "engine/display/warm_pixels.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/side_by_side.h"

namespace engine {

namespace {

constexpr std::size_t kPage = 4096;
// What SDL adds to a pixel buffer's size for its alignment, with room to spare; and the
// smallest allocation looked up at all.
constexpr std::size_t kSlack = 512;
constexpr std::size_t kSmallest = 64 * 1024;
// For less than each share of this, one more thread would cost more (its start, and its wait
// for a processor on a busy machine) than the faults it takes off this one; kLeastInAll is
// three shares.
constexpr std::size_t kShare = 2 * 1024 * 1024;

struct Block {
    std::size_t bytes;
    void* memory;
};

// The blocks of every living WarmPixels not taken yet.
std::mutex poolLock;
std::vector<Block> pool;
std::atomic<bool> pooled{false};

void* hookMalloc(std::size_t size) {
    if (size >= kSmallest && pooled.load(std::memory_order_acquire)) {
        std::lock_guard lock(poolLock);
        auto it = std::find_if(pool.begin(), pool.end(), [size](const Block& b) {
            return b.bytes >= size && b.bytes - size <= kSlack;
        });
        if (it != pool.end()) {
            void* memory = it->memory;
            pool.erase(it);
            return memory;
        }
    }
    return std::malloc(size);
}
void* hookCalloc(std::size_t count, std::size_t size) {
    return std::calloc(count, size);
}
void* hookRealloc(void* memory, std::size_t size) {
    return std::realloc(memory, size);
}
void hookFree(void* memory) {
    std::free(memory);
}

// Installed before main, while SDL has allocated nothing yet, so that every block SDL frees was
// made by the same functions; ours hand everything else to the C library, as SDL's own do.
const bool installed = SDL_GetNumAllocations() == 0 &&
                       SDL_SetMemoryFunctions(hookMalloc, hookCalloc, hookRealloc, hookFree) == 0;

}  // namespace

bool WarmPixels::available() {
    return installed;
}

WarmPixels::WarmPixels(const std::vector<std::size_t>& bytes) {
    std::size_t total = 0;
    for (std::size_t b : bytes) total += b;
    if (!installed || total < kLeastInAll) return;
    std::vector<Block> blocks;
    for (std::size_t b : bytes)
        if (void* memory = std::malloc(b + kSlack)) blocks.push_back({b + kSlack, memory});
    // A page at a time, in stretches shared out among the threads.
    constexpr std::size_t kStretch = 64 * kPage;
    struct Stretch {
        unsigned char* from;
        std::size_t bytes;
    };
    std::vector<Stretch> stretches;
    for (const Block& b : blocks)
        for (std::size_t at = 0; at < b.bytes; at += kStretch)
            stretches.push_back(
                {static_cast<unsigned char*>(b.memory) + at, std::min(kStretch, b.bytes - at)});
    SideBySide(
        stretches.size(),
        [&](std::size_t i) {
            volatile unsigned char* p = stretches[i].from;
            for (std::size_t at = 0; at < stretches[i].bytes; at += kPage) p[at] = 0;
        },
        total / kShare)
        .finish();
    std::lock_guard lock(poolLock);
    for (const Block& b : blocks) mine_.push_back(b.memory);
    pool.insert(pool.end(), blocks.begin(), blocks.end());
    pooled.store(true, std::memory_order_release);
}

WarmPixels::~WarmPixels() {
    std::lock_guard lock(poolLock);
    std::erase_if(pool, [this](const Block& b) {
        if (std::find(mine_.begin(), mine_.end(), b.memory) == mine_.end()) return false;
        std::free(b.memory);
        return true;
    });
    pooled.store(!pool.empty(), std::memory_order_release);
}

std::size_t WarmPixels::waiting() const {
    std::lock_guard lock(poolLock);
    return static_cast<std::size_t>(std::count_if(pool.begin(), pool.end(), [this](const Block& b) {
        return std::find(mine_.begin(), mine_.end(), b.memory) != mine_.end();
    }));
}

}  // namespace engine
