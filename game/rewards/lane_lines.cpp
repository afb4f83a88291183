/*
 * Scrolls the lane lines sideways while the base class handles making and revealing them. The
 * direction is fixed from the record at construction; each step takes the drive's current speed
 * and passes every line's x through the wrap rules. No separate position is kept, so a frame
 * starts from the float the last one wrote.
 */
#include "game/rewards/lane_lines.h"

#include "engine/display/display_object.h"
#include "game/puzzles/scenery_rules.h"
#include "game/rewards/lane_rules.h"
#include "game/rewards/scenery_images.h"

namespace pellimore::rewards {

namespace {

// The base makes, claims and reveals slots 7 to 10; the lines move here.
class LaneLines final : public SceneryFeature {
  public:
    explicit LaneLines(const SceneConfig& record)
        : SceneryFeature("lane lines", Reveal::lanelines, board::RewardSlot::LaneLines),
          direction_(sceneryDirection(record, SceneryKind::lanelines)) {}

    void step(board::RewardSlot, board::RewardScene& scene) override {
        if (direction_ == Direction::still) return;
        const double speed = scene.drive().speed();
        for (int slot : revealSlots(Reveal::lanelines)) {
            // Dereferenced untested, so the slots must be filled before the first step.
            engine::DisplayObject& line = *scene.scenery()[static_cast<std::size_t>(slot)];
            // Rightward at speed 4, x 504 lands at 75 and ends at 79.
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
