// Our synthesiser: a sound is a short text recipe of layered tones (sine,
// triangle, square, saw or noise) with envelopes, pitch glides, LFOs and
// filters. See art/sounds/README.md for the language.
#pragma once

#include <string>

#include "tools/assetgen/image_io.h"
#include "tools/assetgen/recipe.h"

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Parses and renders a recipe; throws AssetError naming `origin` and the line.
Sound synthesise(const std::string& recipe, const std::string& origin);

// Brings a sound to the shared loudness (kTargetLoudness, integrated and
// K-weighted: see loudness.h), then lowers it if needed so no sample passes
// kPeakLimit: nothing clips. Its first and last samples are made exactly 0,
// so a channel never starts or stops it with a click.
inline constexpr double kTargetLoudness = -19.0;  // LUFS
inline constexpr double kPeakLimit = 0.89;        // about -1 dBFS
void normalise(Sound& sound);

// 44.1 kHz, 16-bit, mono PCM.
Bytes encodeWav(const Sound& sound);

}  // namespace assetgen
