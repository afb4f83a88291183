#include "game/rewards/lane_lines.h"

#include <array>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/puzzles/scenery.h"
#include "game/puzzles/scenery_rules.h"
#include "game/rewards/lane_rules.h"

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
        for (int slot : revealSlots(Reveal::lanelines)) {
            const ScenerySlot& s = sceneryslots[static_cast<std::size_t>(slot - 1)];
            auto line =
                engine::Image::load(scene.runtime(), std::string(s.image),
                                    static_cast<float>(s.width), static_cast<float>(s.height));
            line->name = "scenery" + std::to_string(slot);
            line->x = static_cast<float>(s.x);
            // The table gives each line's y relative to the record's `laneliney`.
            line->y = static_cast<float>(scene.record().laneliney + s.y);
            slots[static_cast<std::size_t>(slot)] = std::move(line);
        }
    }

    void reveal(Reveal, board::RewardScene& scene) override {
        for (int slot : revealSlots(Reveal::lanelines)) {
            auto& line = scene.scenery()[static_cast<std::size_t>(slot)];
            scene.group().insert(line);
            line->isVisible = true;
        }
    }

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
