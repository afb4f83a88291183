/*
 * Joins piece numbers, unchecked, into picture file names.
 */
#include "game/pieces/piecesets.h"

namespace pellimore {

// `ressuffix` must bring its own "@".
std::string maskName(int count, int piece, std::string_view ressuffix) {
    std::string name = std::to_string(count) + "p" + std::to_string(piece);
    name += ressuffix;
    name += ".png";
    return name;
}

// One name serves both resolutions.
std::string outlineName(int count) {
    return std::to_string(count) + "outline.png";
}

}  // namespace pellimore
