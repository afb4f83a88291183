/*
 * Turns scene names into puzzle numbers and puzzle numbers into constant records or picture file
 * names; an unknown scene name gives 0, for which the record lookup returns nullptr, so the two
 * lookups can be chained.
 */
#include "game/puzzles/puzzles.h"

#include <array>
#include <charconv>

namespace pellimore {

namespace {
// The index is `puzzlenumber` - 1, so the order here must match the number each record carries.
const std::array<const SceneConfig*, puzzleCount> records{
    &puzzle1config, &puzzle2config,  &puzzle3config,  &puzzle4config,
    &puzzle5config, &puzzle6config,  &puzzle7config,  &puzzle8config,
    &puzzle9config, &puzzle10config, &puzzle11config, &puzzle12config,
};
}  // namespace

const SceneConfig* sceneconfig(int puzzlenumber) {
    if (puzzlenumber < 1 || puzzlenumber > puzzleCount) return nullptr;
    return records[std::size_t(puzzlenumber - 1)];
}

int puzzleNumberOfScene(std::string_view sceneName) {
    constexpr std::string_view prefix = "puzzle";
    if (!sceneName.starts_with(prefix)) return 0;
    std::string_view digits = sceneName.substr(prefix.size());
    // No sign, no leading zero, no trailing text: "puzzle07" and "puzzle7x" are no scenes.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9') return 0;
    int n = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Digits too large for an int set `err`; "puzzle1x" parses as 1 but leaves `end` at the x.
    if (err != std::errc() || end != digits.data() + digits.size()) return 0;
    // "puzzle13" parses cleanly and is turned down only here.
    return n >= 1 && n <= puzzleCount ? n : 0;
}

std::string pictureName(int puzzlenumber, std::string_view suffix) {
    std::string name = "puzzle" + std::to_string(puzzlenumber);
    name += suffix;
    return name + ".jpg";
}

std::string thumbnailName(int puzzlenumber) {
    return "puz" + std::to_string(puzzlenumber) + ".jpg";
}

}  // namespace pellimore
