// The fifteen scenery slots of a reward scene as they stand at set-up: image,
// size and centre (roadside trees: foot). The puzzle pictures are drawn from the
// same table so that the scenery revealed at completion lies where the picture had it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pellimore {

enum class SceneryAnchor { centre, foot };

struct ScenerySlot {
    int slot;  // 1 to 15
    std::string_view image;
    double width;
    double height;
    double x;
    double y;  // for texture strips and lane lines the record's y replaces it (see below)
    double scale;
    SceneryAnchor anchor;
};

// Slots 3-4 take `texturey` as y; slots 7-9 take `laneliney`, slot 10 `laneliney` - 1.
inline constexpr std::array<ScenerySlot, 15> sceneryslots{{
    {1, "trees.png", 384, 181, 288, 125, 1, SceneryAnchor::centre},
    {2, "trees.png", 384, 181, 673, 125, 1, SceneryAnchor::centre},
    {3, "texture.png", 385, 320, 287.5, 0, 1, SceneryAnchor::centre},
    {4, "texture.png", 385, 320, 672.5, 0, 1, SceneryAnchor::centre},
    {5, "windmill.png", 75, 150, 245, 107, 1, SceneryAnchor::centre},
    {6, "spinner.png", 45, 45, 242, 66, 1, SceneryAnchor::centre},
    {7, "yellowline.png", 47, 5, 129, 0, 1, SceneryAnchor::centre},
    {8, "yellowline.png", 47, 5, 238, 0, 1, SceneryAnchor::centre},
    {9, "yellowline.png", 47, 5, 347, 0, 1, SceneryAnchor::centre},
    {10, "yellowline.png", 47, 5, 455, -1, 1, SceneryAnchor::centre},
    {11, "tree1.png", 84, 163, 157, 229, 0.88, SceneryAnchor::foot},
    {12, "tree1.png", 84, 163, 237, 218, 1, SceneryAnchor::foot},
    {13, "tree3.png", 101, 197, 341, 229, 1, SceneryAnchor::foot},
    {14, "tree2.png", 55, 113, 429, 216, 1, SceneryAnchor::foot},
    {15, "tree3.png", 101, 197, 550, 223, 1, SceneryAnchor::foot},
}};

// Slot n, 1 to 15.
constexpr const ScenerySlot& scenerySlot(int n) {
    return sceneryslots[static_cast<std::size_t>(n - 1)];
}

}  // namespace pellimore
