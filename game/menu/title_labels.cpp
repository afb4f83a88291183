// Title screen label layout by language.
#include "game/menu/layouts.h"

namespace menu {

// language, parents label size (0 = picture), parents hint dx, settings label size, settings
// label dy, Save label size
const std::array<TitleLabels, 17> kTitleLabels{{
    {"en", 0, 2, 12, 35, 12},
    {"fr", 30, 2, 12, 27, 12},
    {"it", 30, 2, 12, 27, 12},
    {"de", 30, 2, 12, 27, 12},
    {"es", 30, 2, 10, 27, 12},
    {"pt", 30, -5, 12, 27, 12},
    {"zh-Hans", 30, 2, 12, 27, 12},
    {"zh-Hant", 30, 2, 12, 27, 12},
    {"ja", 30, 2, 12, 27, 12},
    {"ko", 30, 2, 12, 27, 12},
    {"sv", 28, 2, 12, 27, 12},
    {"da", 28, 2, 12, 27, 12},
    {"nl", 30, 2, 12, 27, 12},
    {"nb", 30, 2, 12, 27, 12},
    {"fi", 20, 2, 12, 27, 12},
    {"ru", 20, -5, 11, 27, 11},
    {"ar", 30, 2, 12, 27, 12},
}};

}  // namespace menu
