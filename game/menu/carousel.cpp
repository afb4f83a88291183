#include "game/menu/carousel.h"

#include <cmath>

namespace menu::carousel {

double sanePlace(std::optional<double> stored) {
    if (!stored || !std::isfinite(*stored)) return kStartPlace;
    if (*stored > kRightLimit) return kRightLimit;
    // The left limit itself is outside; the nearest whole place inside it.
    if (*stored <= kLeftLimit) return kLeftLimit + 1;
    return *stored;
}

}  // namespace menu::carousel
