// Programme loudness of a mono sound the way listeners hear it: K-weighted,
// gated mean power in LUFS (ITU-R BS.1770-4, the measure of EBU R128).
#pragma once

#include <vector>

namespace assetgen {

// Integrated loudness in LUFS of mono samples at `rate` Hz, as if played in
// one front channel. 400 ms blocks overlapping by 75 %, an absolute gate at
// -70 LUFS and a relative gate 10 LU below the mean of the blocks above it.
// A sound shorter than one block is measured as that block, silent after
// the sound ends, as a child hears a click between silences. Returns -inf
// for silence.
double integratedLoudness(const std::vector<float>& samples, int rate);

}  // namespace assetgen
