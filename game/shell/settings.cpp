/*
 * Settles the settings box at start-up: absent keys get defaults, two values are set anew,
 * unusable numbers are mended, and the box is saved once at the end.
 */
#include "game/shell/settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/storage/box.h"
#include "game/shell/log.h"

namespace shell {

bool isPieceCount(double value) {
    // Compares the ints as doubles, so 9.0 matches while 9.5 and NaN match nothing.
    return std::find(kPieceCounts.begin(), kPieceCounts.end(), value) != kPieceCounts.end();
}

namespace {

// A number that is stored but cannot be used goes back to its default.
void mendNumber(engine::storage::Box& box, std::string_view key, double fallback,
                bool (*usable)(double)) {
    auto value = box.retrieve(key);
    // Absent values and values of another type are left alone; only a number that fails the test
    // is replaced.
    if (!value || !value->isNumber() || usable(value->number())) return;
    logFault("settings", std::string(key) + " held " + std::to_string(value->number()) +
                             "; using " + std::to_string(fallback));
    box.store(key, fallback);
}

}  // namespace

void writeSettingsDefaults(engine::storage::Box& box) {
    box.storeIfAbsent("starcount", 0);
    box.storeIfAbsent("puzzleplace", kPuzzlePlaceAtLaunch);
    box.storeIfAbsent("pickedad", 0);
    // Unlike the defaults around it, this overwrites the stored value at each launch.
    box.store("puzzleplace", kPuzzlePlaceAtLaunch);
    box.storeIfAbsent("adsactive3", true);
    // Counts launches up to the limit: a new box goes from 0 to 1, and from 5 on the value stays
    // put.
    if (const double picked = box.number("pickedad"); picked < kPickedAdLimit)
        box.store("pickedad", picked + 1);
    box.storeIfAbsent("numberofpieces", kDefaultPieces);
    box.storeIfAbsent("backhelp", true);
    box.storeIfAbsent("outline", true);
    box.storeIfAbsent("margin", kDefaultMargin);

    mendNumber(box, "numberofpieces", kDefaultPieces, [](double v) { return isPieceCount(v); });
    // isfinite is needed besides the sign test, because infinity is greater than 0.
    mendNumber(box, "margin", kDefaultMargin, [](double v) { return std::isfinite(v) && v > 0; });
    // A box that does not persist is expected to fail here, so it raises no fault.
    if (!box.save() && box.persists())
        logFault("settings", "the settings could not be saved; going on");
}

}  // namespace shell
