// Giving freed memory back to the system at the moments a program lets go of much at once.
#pragma once

namespace engine {

// Returns the pages that the allocator holds free to the system. The C library's malloc keeps
// freed memory for reuse, also in the middle of its heap and in the arenas of threads that have
// ended, so without this the resident size stays near the largest scene seen so far. Costs a walk
// over the free lists: call it when a scene has gone, not every frame. Does nothing where the C
// library offers no such call.
void releaseFreeMemory();

}  // namespace engine
