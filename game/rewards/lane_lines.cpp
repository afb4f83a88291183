#include "game/rewards/lane_lines.h"

#include <array>

#include "engine/display/display_object.h"
#include "game/puzzles/scenery_rules.h"
#include "game/rewards/lane_rules.h"
#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<Reveal, 1> kReveals{Reveal::lanelines};
constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::LaneLines};

class LaneLines final : public board::RewardFeature {
  public:
    explicit LaneLines(const SceneConfig& record)
        : direction_(sceneryDirection(record, SceneryKind::lanelines)) {}

    std::string_view name() const override { return "lane lines"; }
    board::FeatureClaims claims() const override { return {.reveals = kReveals}; }

    void makeScenery(board::RewardScene& scene, board::SceneryTable& slots) override {
        makeScenerySlots(scene, slots, Reveal::lanelines);
    }

    void reveal(Reveal entry, board::RewardScene& scene) override { revealScenery(scene, entry); }

    std::span<const board::RewardSlot> slots() const override { return kSlots; }

    void step(board::RewardSlot, board::RewardScene& scene) override {
        if (direction_ == Direction::still) return;
        const double speed = scene.drive().speed();
        for (int slot : revealSlots(Reveal::lanelines)) {
            engine::DisplayObject& line = *scene.scenery()[static_cast<std::size_t>(slot)];
            const double x = direction_ == Direction::rightward ? lanelineRightward(line.x, speed)
                                                                : lanelineLeftward(line.x, speed);
            line.x = static_cast<float>(x);
        }
    }

  private:
    Direction direction_;
};

}  // namespace

std::unique_ptr<board::RewardFeature> makeLaneLines(const SceneConfig& record) {
    if (!record.yellowlines) return nullptr;
    return std::make_unique<LaneLines>(record);
}

}  // namespace pellimore::rewards
