/*
 * Flavours and their names are both looked up by scanning kFlavours, and the build's configured
 * name goes through the same parser as any other.
 */
#include "game/shell/flavour.h"

#include <string>

#include "game/shell/log.h"

namespace shell {

const FlavourTraits& traits(Flavour flavour) {
    for (const auto& row : kFlavours)
        if (row.flavour == flavour) return row;
    // Reached only by a value outside the enumerators, since each of them has a row; the returned
    // reference still needs a row to bind to.
    return kFlavours[0];
}

std::string_view flavourName(Flavour flavour) {
    return traits(flavour).name;
}

std::optional<Flavour> parseFlavour(std::string_view name) {
    for (const auto& row : kFlavours)
        if (row.name == name) return row.flavour;
    return std::nullopt;
}

Flavour builtFlavour() {
#ifdef PELLIMORE_STORE_FLAVOUR
    if (auto f = parseFlavour(PELLIMORE_STORE_FLAVOUR)) return *f;
    logFault("shell", std::string("unknown store flavour '") + PELLIMORE_STORE_FLAVOUR +
                          "', building as " + std::string(flavourName(kDefaultFlavour)));
#endif
    return kDefaultFlavour;
}

}  // namespace shell
