#include "engine/core/memory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's other macros

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

#if defined(__GLIBC__)
namespace {

// Every thread shares the one heap. The C library gives each worker that allocates its own arena
// and keeps what the worker freed there after it is joined, where a trim gives back only part of
// it, so each set-up's workers left the resident size a little higher than the last. Our workers
// make few, large blocks and mostly write pixels, so they gain nothing from arenas of their own.
// Set before main, before any thread has started.
const bool oneHeap = mallopt(M_ARENA_MAX, 1) == 1;

}  // namespace
#endif

void releaseFreeMemory() {
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
}

}  // namespace engine
