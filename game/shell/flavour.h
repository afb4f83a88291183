// The store a build is made for. Chosen at build time (PELLIMORE_STORE_FLAVOUR) but passed
// around as a value, so one test binary can run the game as any flavour.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace shell {

enum class Flavour { googleapp, appleapp, amazonapp, samsungapp, windowsapp, nookapp, otherapp };

// What the store decides about the shell's behaviour; one row per flavour.
struct FlavourTraits {
    Flavour flavour;
    std::string_view name;  // as written in CMake and in the links file
    bool handlesBackKey;    // a key listener is installed (not on the Apple store)
    bool asksForRating;     // the third-launch rating request runs
};

inline constexpr std::array<FlavourTraits, 7> kFlavours{{
    {Flavour::googleapp, "googleapp", true, true},
    {Flavour::appleapp, "appleapp", false, true},
    {Flavour::amazonapp, "amazonapp", true, true},
    {Flavour::samsungapp, "samsungapp", true, true},
    {Flavour::windowsapp, "windowsapp", true, true},
    {Flavour::nookapp, "nookapp", true, true},
    {Flavour::otherapp, "otherapp", true, false},
}};

const FlavourTraits& traits(Flavour flavour);
std::string_view flavourName(Flavour flavour);
std::optional<Flavour> parseFlavour(std::string_view name);

// What a build is made for when nothing else is asked: a store whose targets are web links, so
// that a desktop can open them (market:// links open nothing there).
inline constexpr Flavour kDefaultFlavour = Flavour::amazonapp;

// The flavour this binary was configured for (falls back to kDefaultFlavour, with a diagnostic,
// if the configured name is unknown).
Flavour builtFlavour();

}  // namespace shell
