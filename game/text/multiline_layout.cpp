/*
 * Turns a line's index into a vertical offset: three lines at size 20, spacing 10 give -25, -5 and
 * 15.
 */
#include "game/text/multiline.h"

namespace text {

float centeredLineY(int i, int count, float size, float spacing) {
    const float step = spacing + size / 2;
    if (count <= 1) return 0;
    if (count % 2 == 0) return float(i - 1 - count / 2) * step;
    return float(i - (count + 1) / 2) * step - size / 4;
}

}  // namespace text
