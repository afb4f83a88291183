#include "game/rewards/drive_control.h"

#include <array>

#include "engine/core/runtime.h"
#include "engine/display/display_object.h"
#include "engine/input/input.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::DriveSpeed};

}  // namespace

std::span<const board::RewardSlot> DriveControl::slots() const {
    return kSlots;
}

void DriveControl::step(board::RewardSlot, board::RewardScene& scene) {
    board::DriveState& drive = scene.drive();
    drive.setSpeed(nextdrivespeed(drive.speed(), accelerating_, model_));
}

DriveControl::TouchHandler DriveControl::upperRightHandler(board::RewardScene& scene) {
    return [this, &scene](const engine::TouchEvent& e) { return drivetouched(scene, e); };
}

bool DriveControl::drivetouched(board::RewardScene& scene, const engine::TouchEvent& e) {
    using engine::TouchPhase;
    engine::DisplayObject& button = scene.sirenbutton();
    engine::Input& input = scene.runtime().input();
    board::OwnedChannel& engineLoop = scene.channel(board::SoundOwner::engine);
    switch (e.phase) {
        case TouchPhase::Began:
            button.alpha = 0.5f;
            active_ = true;
            input.setFocus(button.shared_from_this(), e.id);
            focused_.insert(e.id);
            accelerating_ = true;
            // The owned channel's rule stops the loop it holds before it plays:
            // a further finger on a held button thus ends the running loop
            // first, so at most one loop ever plays.
            engineLoop.play(scene.sounds().engine, engine::audio::kLoopForever);
            break;
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // Either finger's lift ends the hold, wherever it is; a lift after
            // the hold ended changes nothing.
            if (!active_) break;
            active_ = false;
            input.releaseFocus(e.id);
            focused_.erase(e.id);
            accelerating_ = false;
            engineLoop.stop();
            button.alpha = 1;
            break;
    }
    return false;
}

void DriveControl::onLeave(board::RewardScene& scene) {
    // Every sound has stopped already; nothing of the hold outlives the visit.
    engine::Input& input = scene.runtime().input();
    for (engine::TouchId id : focused_)
        if (input.focus(id).get() == &scene.sirenbutton()) input.releaseFocus(id);
    focused_.clear();
    active_ = false;
    accelerating_ = false;
}

std::unique_ptr<board::RewardFeature> makeDriveControl(const SceneConfig& record) {
    if (!record.drivemode) return nullptr;
    return std::make_unique<DriveControl>(record);
}

int enginechannel(board::RewardScene& scene) {
    const board::OwnedChannel& loop = scene.channel(board::SoundOwner::engine);
    return loop.held() == board::kNoChannel ? loop.own() : loop.held();
}

}  // namespace pellimore::rewards
