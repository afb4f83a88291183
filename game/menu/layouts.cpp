/*
 * Finds a language's row in each screen's layout table through one shared linear search.
 */
#include "game/menu/layouts.h"

#include <algorithm>

namespace menu {

namespace {
template <typename Row, size_t N>
const Row& rowFor(const std::array<Row, N>& table, std::string_view language) {
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const Row& r) { return r.language == language; });
    // The fallback is simply the first row, so "en" must stay first in each table. Matching is
    // exact: "zh" finds neither Chinese row.
    return it != table.end() ? *it : table.front();
}
}  // namespace

const TitleLabels& titleLabels(std::string_view language) {
    return rowFor(kTitleLabels, language);
}
const PanelLabels& panelLabels(std::string_view language) {
    return rowFor(kPanelLabels, language);
}
const CreditsSizes& creditsSizes(std::string_view language) {
    return rowFor(kCreditsSizes, language);
}

}  // namespace menu
