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

// Loudness of a sound as the game hears it: the RMS of its loudest 50 ms,
// with the deep bass below ~120 Hz weighed down as ears do.
double shortTermRms(const std::vector<float>& samples);

// Brings a sound to the shared loudness (kTargetRms of its loudest 50 ms),
// then lowers it if needed so no sample passes kPeakLimit: nothing clips.
inline constexpr double kTargetRms = 0.2;   // about -14 dBFS
inline constexpr double kPeakLimit = 0.89;  // about -1 dBFS
void normalise(Sound& sound);

// 44.1 kHz, 16-bit, mono PCM.
Bytes encodeWav(const Sound& sound);

}  // namespace assetgen
