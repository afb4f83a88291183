/*
 * Copies stored JSON values into a BoardSettings that starts out with its defaults. A number
 * replaces its default only after passing the checks, while the two switches are always assigned.
 */
#include "game/board/board_settings.h"

#include <cmath>

#include "game/board/piece_rules.h"

namespace pellimore::board {

BoardSettings readBoardSettings(const nlohmann::json& numberofpieces,
                                const nlohmann::json& backhelp, const nlohmann::json& outline,
                                const nlohmann::json& margin) {
    BoardSettings s;
    if (numberofpieces.is_number()) {
        const double n = numberofpieces.get<double>();
        // Range is tested before the cast, since converting an oversized double to int is
        // undefined: 12.5 and 1e300 both leave 9.
        if (std::isfinite(n) && n == std::floor(n) && n >= 0 && n <= 100 &&
            isPieceCount(static_cast<int>(n)))
            s.numberofpieces = static_cast<int>(n);
    }
    // An absent key arrives as null and gives true; a number or text gives false.
    s.backhelp = backhelp.is_boolean() ? backhelp.get<bool>() : backhelp.is_null();
    s.outline = outline.is_boolean() ? outline.get<bool>() : outline.is_null();
    if (margin.is_number()) {
        const double m = margin.get<double>();
        if (std::isfinite(m) && m > 0) s.margin = m;
    }
    return s;
}

}  // namespace pellimore::board
