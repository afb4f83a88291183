// The plug-in point of the reward scenes: a feature (a drive, traffic, snow,
// scrolling scenery...) adds its set-up, its reveal entries and its steps of
// the reward frame at fixed places, without the board's core knowing it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "game/puzzles/sceneconfig.h"

namespace engine {
class DisplayObject;
class Group;
class Runtime;
struct TouchEvent;
}  // namespace engine

namespace pellimore::board {

// The places of one reward frame, in the order they run. The board runs
// `PerVehicle`, `Stars` and `FrameRaise` itself; every other place belongs to
// features, and several features may share one (they run in registry order).
enum class RewardSlot {
    Traffic,          // one lane or two lanes; sees last frame's drivespeed
    Spinner,          // the windmill's spinner
    DriveSpeed,       // the speed update of drivespeed
    RoadsidePenguin,  // moves that follow the speed: the penguin by the road,
    TractorDrive,     // then the tractor
    RoadsideTrees,
    TreeStrips,
    LaneLines,
    TextureStrips,
    RedPlaneDrift,     // the red plane, then
    YellowPlaneDrift,  // the yellow plane with its passenger
    PerVehicle,        // board: wheel turn, blink, self-drive of every vehicle
    Stars,             // board: spawn, fall and raise the stars
    FrameRaise,        // board: boardframe then backbutton; features raise after them
    Count,
};

// The scenery slots 1..15 (tree strips, texture strips, windmill, spinner,
// lane lines, roadside trees); index 0 is unused so slot numbers read as given.
using SceneryTable = std::array<std::shared_ptr<engine::DisplayObject>, 16>;

// What the scene keeps of one vehicle for the visit: its record entry, which
// a lane feature may change at set-up (switch on, park, set `rotaterate`),
// and the rig's group once it is made. The rig's x and y are its position.
struct VehicleState {
    VehicleEntry entry;
    std::shared_ptr<engine::Group> rig;
    std::shared_ptr<engine::DisplayObject> smoke;  // the tractor's "smoke1"
};

// The running puzzle scene as a feature sees it.
class RewardScene {
  public:
    virtual ~RewardScene() = default;
    virtual engine::Runtime& runtime() = 0;
    virtual engine::Group& group() = 0;
    virtual const SceneConfig& record() const = 0;
    virtual VehicleState& vehicle(Vehicle v) = 0;
    virtual SceneryTable& scenery() = 0;
    virtual engine::DisplayObject& sirenbutton() = 0;
    virtual engine::DisplayObject& hornbutton() = 0;
    // Driving speed in points per frame; 0 without a drive.
    virtual double& drivespeed() = 0;
    // The channel each reward button's sound plays on; a feature may give its
    // own start value at set-up.
    virtual int& sirenchannel() = 0;
    virtual int& hornchannel() = 0;
    // A whole number from lo to hi inclusive from the scene's random source.
    virtual int random(int lo, int hi) = 0;
};

// One reward feature, made per visit when the puzzle's record switches it on.
// Every hook is optional.
class RewardFeature {
  public:
    virtual ~RewardFeature() = default;

    // Set-up step 4: switch on the vehicles the feature needs.
    virtual void switchOnVehicles(RewardScene&) {}
    // Set-up step 6, right after the rigs are built: park them, start lights.
    virtual void afterRigs(RewardScene&) {}
    // Set-up step 7: make and insert particle effects.
    virtual void makeEffects(RewardScene&) {}
    // Set-up step 8: fill scenery slots, made hidden; the board inserts every
    // filled slot in slot order.
    virtual void makeScenery(RewardScene&, SceneryTable&) {}

    // The reveal entries of the record's `revealorder` this feature performs
    // at completion (snow, windmill, strips, lane lines, roadside trees).
    virtual std::span<const Reveal> revealEntries() const { return {}; }
    virtual void reveal(Reveal, RewardScene&) {}

    // The reward-frame places this feature runs at, and the step itself.
    virtual std::span<const RewardSlot> slots() const { return {}; }
    virtual void step(RewardSlot, RewardScene&) {}
    // Inside the per-vehicle step, after the vehicle's own turn, blink and
    // self-drive.
    virtual void afterVehicle(Vehicle, RewardScene&) {}

    // The upper-right button's handler in place of the siren (a drive button);
    // empty to keep the siren.
    using TouchHandler = std::function<bool(const engine::TouchEvent&)>;
    virtual TouchHandler upperRightHandler(RewardScene&) { return {}; }
    // Extra lights on a press of either reward button, before its sound.
    virtual void onSirenPress(RewardScene&) {}
    virtual void onHornPress(RewardScene&) {}

    // The leave sequence, after the sounds have stopped.
    virtual void onLeave(RewardScene&) {}
};

// A feature's factory: nothing when the record does not switch the feature on. Factories are listed
// in one table (reward_features.cpp), since a self-registering object in a static library would
// never be linked in.
using RewardFeatureFactory = std::unique_ptr<RewardFeature> (*)(const SceneConfig& record);

// The features of one puzzle, in table order.
std::vector<std::unique_ptr<RewardFeature>> makeRewardFeatures(const SceneConfig& record);

}  // namespace pellimore::board
