#include "game/rewards/snow.h"

#include <array>

#include "engine/display/group.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<Reveal, 1> kReveals{Reveal::snow};
constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::FrameRaise};

class Snow final : public board::RewardFeature {
  public:
    std::string_view name() const override { return "snow"; }
    board::FeatureClaims claims() const override { return {.reveals = kReveals}; }

    void makeEffects(board::RewardScene& scene) override {
        flakes_ = scene.effects().makesnow("E5");
        scene.group().insert(flakes_);
    }

    void reveal(Reveal, board::RewardScene& scene) override { scene.effects().start("E5", false); }

    // Made before the board's background, the flakes would fall unseen beneath
    // it and the cover: once, above the cover, the scenery and the vehicles.
    // The stars, the board frame, the back button and the reward slots are
    // raised above them every frame.
    void afterReveal(board::RewardScene& scene) override { scene.group().insert(flakes_); }

    std::span<const board::RewardSlot> slots() const override { return kSlots; }

    // Hidden slots are raised too; they stay at alpha 0 and take no touch.
    void step(board::RewardSlot, board::RewardScene& scene) override {
        scene.group().insert(scene.sirenbutton().shared_from_this());
        scene.group().insert(scene.hornbutton().shared_from_this());
    }

  private:
    std::shared_ptr<engine::DisplayObject> flakes_;
};

}  // namespace

std::unique_ptr<board::RewardFeature> makeSnow(const SceneConfig& record) {
    if (!record.snow) return nullptr;
    return std::make_unique<Snow>();
}

}  // namespace pellimore::rewards
