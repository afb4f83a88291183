// The tray's twelve slots: where a dealt piece's anchor lies, in content points,
// in the order slots are filled. The board deals into them and the asset tool
// nests the board frame's tray under them.
#pragma once

#include <array>

namespace pellimore {

struct ContentPoint {
    double x = 0;
    double y = 0;
};

// The columns are deliberately not straight (slots 1, 2 and 6).
inline constexpr std::array<ContentPoint, 12> kTraySlots = {{
    {24, 32},
    {64, 32},
    {22, 82},
    {62, 82},
    {22, 128},
    {60, 128},
    {22, 178},
    {62, 178},
    {22, 228},
    {62, 228},
    {22, 278},
    {62, 278},
}};

}  // namespace pellimore
