// Texture strips, scenery slots 3 and 4 at `texturey`: built by
// `scenerystrips` (puzzles 2 and 3, always leftward) or by `drivemode` (the
// later records, in the direction their scenery rule gives, or standing),
// revealed by the texture strips entry and scrolled by `drivespeed`.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

class TextureStrips final : public SceneryFeature {
  public:
    TextureStrips()
        : SceneryFeature("texture strips", Reveal::texturestrips,
                         board::RewardSlot::TextureStrips) {}
    void step(board::RewardSlot, board::RewardScene& scene) override;

  private:
    std::optional<std::array<double, 2>> x_;  // slots 3 and 4, kept exact between frames
};

std::unique_ptr<board::RewardFeature> makeTextureStrips(const SceneConfig& record);

}  // namespace pellimore::rewards
