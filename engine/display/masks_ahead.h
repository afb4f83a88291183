// Masks decoded in frames that draw nothing, a slice of rows at a time, so that the scene that
// needs them later finds them cached (Mask::loadAll) instead of decoding them while it is made.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Runtime;

// Queues the files (named in full) after those queued before; a mask cached already, or one
// queued twice, is passed over. A file that is missing or cannot be decoded is left for
// Mask::loadAll to report where the mask is wanted.
void decodeMasksAhead(Runtime& runtime, const std::vector<std::string>& files);
// Masks queued and not decoded yet.
std::size_t masksAheadPending(Runtime& runtime);

}  // namespace engine
