// Parents' page font sizes by language.
#include "game/menu/layouts.h"

namespace menu {

// language, more apps, more art, rate (as text), website
const std::array<CreditsSizes, 17> kCreditsSizes{{
    {"en", 22, 22, 32, 22},
    {"fr", 19, 22, 26, 22},
    {"it", 22, 22, 24, 22},
    {"de", 22, 22, 26, 19},
    {"es", 19, 22, 26, 22},
    {"pt", 20, 22, 26, 22},
    {"zh-Hans", 19, 22, 32, 22},
    {"zh-Hant", 19, 22, 32, 22},
    {"ja", 18, 22, 24, 15},
    {"ko", 22, 22, 26, 18},
    {"sv", 22, 22, 26, 22},
    {"da", 22, 22, 32, 22},
    {"nl", 22, 22, 26, 22},
    {"nb", 22, 22, 26, 22},
    {"fi", 20, 22, 32, 18},
    {"ru", 16, 18, 18, 13},
    {"ar", 22, 22, 32, 22},
}};

}  // namespace menu
