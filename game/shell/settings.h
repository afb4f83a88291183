// The settings box "settings": its keys, their defaults, and the start-up writes that settle them.
#pragma once

#include <array>
#include <string_view>

namespace engine::storage {
class Box;
}

namespace shell {

inline constexpr std::string_view kSettingsBox = "settings";

inline constexpr std::array<int, 5> kPieceCounts{9, 12, 16, 20, 24};
inline constexpr int kDefaultPieces = 9;
inline constexpr double kDefaultMargin = 40;
inline constexpr double kPuzzlePlaceAtLaunch = 100;
inline constexpr int kPickedAdLimit = 5;

bool isPieceCount(double value);

// Writes the defaults in the start-up order, mends values that are of the right type but
// unusable ("numberofpieces" 7, a "margin" of 0) with a diagnostic, and saves the box.
void writeSettingsDefaults(engine::storage::Box& box);

}  // namespace shell
