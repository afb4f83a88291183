#include "game/rewards/texture_strips.h"

#include "engine/display/display_object.h"
#include "game/puzzles/scenery_rules.h"
#include "game/rewards/motion_rules.h"

namespace pellimore::rewards {

void TextureStrips::step(board::RewardSlot, board::RewardScene& scene) {
    // The direction is read each frame: a two-lane record ties it to the lane
    // in use, and with no lane on the strips keep their set-up places.
    const Direction direction = sceneryDirection(scene.record(), SceneryKind::texturestrips);
    if (direction == Direction::still) return;
    board::SceneryTable& s = scene.scenery();
    if (!x_) x_ = std::array<double, 2>{s[3]->x, s[4]->x};
    texturestripstep(
        *x_, scene.drive().speed(),
        direction == Direction::leftward ? StripDirection::leftward : StripDirection::rightward);
    s[3]->x = static_cast<float>((*x_)[0]);
    s[4]->x = static_cast<float>((*x_)[1]);
}

std::unique_ptr<board::RewardFeature> makeTextureStrips(const SceneConfig& record) {
    if (!record.texturestrips()) return nullptr;
    return std::make_unique<TextureStrips>();
}

}  // namespace pellimore::rewards
