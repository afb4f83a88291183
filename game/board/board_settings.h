// The four settings the puzzle scene reads at set-up, checked on the way in:
// a damaged or out-of-range value never reaches the board, its default does.
#pragma once

#include <nlohmann/json.hpp>

namespace pellimore::board {

struct BoardSettings {
    int numberofpieces = 9;
    bool backhelp = true;
    bool outline = true;
    double margin = 40;
};

// Each argument is the stored value, or null when the key is absent.
// A piece count other than 9, 12, 16, 20 or 24 and a margin that is not a
// positive finite number fall back to their defaults; "backhelp" and
// "outline" are on only when they hold true.
BoardSettings readBoardSettings(const nlohmann::json& numberofpieces,
                                const nlohmann::json& backhelp, const nlohmann::json& outline,
                                const nlohmann::json& margin);

}  // namespace pellimore::board
