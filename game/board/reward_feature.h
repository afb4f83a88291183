// The plug-in point of the reward scenes: a feature (a drive, traffic, snow,
// scrolling scenery...) adds its set-up, its reveal entries and its steps of
// the reward frame at fixed places, without the board's core knowing it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "game/board/board_services.h"
#include "game/board/owned_channel.h"
#include "game/puzzles/sceneconfig.h"

namespace engine {
class DisplayObject;
class Group;
class Runtime;
class Scope;
struct TouchEvent;
}  // namespace engine

namespace pellimore::board {

// The places of one reward frame, in the order they run. The board runs
// `PerVehicle`, `Stars` and `FrameRaise` itself; every other place belongs to
// features, and several features may share one (they run in registry order).
enum class RewardSlot {
    Traffic,          // one lane or two lanes; reads `lastFrameSpeed()`
    Spinner,          // the windmill's spinner
    DriveSpeed,       // the speed update: the only place `setSpeed` is allowed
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

// `drivespeed`, points per frame, never below 0; 0 without a drive. The drive
// feature writes it once a frame in its step at `RewardSlot::DriveSpeed`;
// steps after that read this frame's speed, the traffic step before it reads
// the last frame's. The board moves the frame on at the start of each reward
// frame, so both read the same value until the drive step ran.
class DriveState {
  public:
    double speed() const { return speed_; }
    double lastFrameSpeed() const { return last_; }
    // Only inside the drive step; anywhere else it throws std::logic_error.
    void setSpeed(double speed);

  private:
    friend class PuzzleScene;
    void beginFrame() { last_ = speed_; }
    double speed_ = 0;
    double last_ = 0;
    bool writable_ = false;
};

// The scene's loaded sounds a feature plays.
struct SceneSounds {
    engine::audio::SoundId siren;   // "siren.wav"
    engine::audio::SoundId horn;    // the record's `hornsound`
    engine::audio::SoundId engine;  // `enginesound`, "bulldozer.wav" (none in puzzle 1)
};

// The owners of a sound channel in the reward scene. Each plays by the one
// rule of OwnedChannel from its start value (horn 19; siren 20, or 14 with
// `twovehiclesiren`; the engine loop on 20, holding nothing before its first
// play; the passing traffic siren 15).
enum class SoundOwner { siren, horn, engine, passingsiren, count };

// The running puzzle scene as a feature sees it. Everything a feature
// schedules goes through `scope()`, so that it ends with the visit.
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
    virtual DriveState& drive() = 0;

    // The board's services, the same ones the tests replace.
    virtual VehicleOps& vehicleOps() = 0;
    virtual BoardEffects& effects() = 0;
    virtual engine::audio::Audio& audio() = 0;
    virtual const SceneSounds& sounds() const = 0;
    virtual OwnedChannel& channel(SoundOwner owner) = 0;

    // The visit's scope: timers, tweens, frame listeners and held connections
    // made through it end when the scene's group is removed or the scene goes.
    virtual engine::Scope& scope() = 0;
    // A sound-finished callback that ends with the visit.
    virtual void onSoundFinished(std::function<void(int channel)> fn) = 0;

    // A whole number from lo to hi inclusive from the scene's random source.
    virtual int random(int lo, int hi) = 0;
};

// What a feature takes for itself alone. Two features claiming one reveal
// entry or one button are refused when the features are made.
struct FeatureClaims {
    // The reveal entries of `revealorder` it performs (snow, windmill, strips,
    // lane lines, roadside trees); cover and vehicle entries are the board's.
    std::span<const Reveal> reveals{};
    // It replaces the upper-right handler (`upperRightHandler` is called).
    bool upperRight = false;
    // It adds to the horn press (`onHornPress` is called).
    bool horn = false;
};

// One reward feature, made per visit when the puzzle's record switches it on.
// Every hook is optional.
class RewardFeature {
  public:
    virtual ~RewardFeature() = default;

    // The feature's name, for messages.
    virtual std::string_view name() const = 0;
    virtual FeatureClaims claims() const { return {}; }

    // Set-up step 4: switch on the vehicles the feature needs.
    virtual void switchOnVehicles(RewardScene&) {}
    // Set-up step 6, right after the rigs are built: park them, start lights.
    virtual void afterRigs(RewardScene&) {}
    // Set-up step 7: make and insert particle effects.
    virtual void makeEffects(RewardScene&) {}
    // Set-up step 8: fill scenery slots, made hidden; the board inserts every
    // filled slot in slot order.
    virtual void makeScenery(RewardScene&, SceneryTable&) {}

    // A claimed reveal entry, in the record's `revealorder`.
    virtual void reveal(Reveal, RewardScene&) {}
    // Once, right after the whole reveal list ran at completion.
    virtual void afterReveal(RewardScene&) {}

    // The reward-frame places this feature runs at, and the step itself.
    virtual std::span<const RewardSlot> slots() const { return {}; }
    virtual void step(RewardSlot, RewardScene&) {}
    // Inside the per-vehicle step, after the vehicle's own turn, blink and
    // self-drive.
    virtual void afterVehicle(Vehicle, RewardScene&) {}

    // The upper-right button's handler in place of the siren (a drive
    // button); called at set-up when the feature claims `upperRight`.
    using TouchHandler = std::function<bool(const engine::TouchEvent&)>;
    virtual TouchHandler upperRightHandler(RewardScene&) { return {}; }
    // Extra lights on a press of the siren button, before its sound.
    virtual void onSirenPress(RewardScene&) {}
    // Extra lights on a press of the horn button, before its sound; called
    // when the feature claims `horn`.
    virtual void onHornPress(RewardScene&) {}

    // The leave sequence, after the sounds have stopped.
    virtual void onLeave(RewardScene&) {}
};

// Refuses two features that claim one reveal entry, the upper-right handler
// or the horn handler: throws std::logic_error naming both.
void checkClaims(std::span<const std::unique_ptr<RewardFeature>> features);

// A feature's factory: nothing when the record does not switch the feature on. Factories are listed
// in one table (reward_features.cpp), since a self-registering object in a static library would
// never be linked in.
using RewardFeatureFactory = std::unique_ptr<RewardFeature> (*)(const SceneConfig& record);

// The features of one puzzle, in table order; refused as `checkClaims` says.
std::vector<std::unique_ptr<RewardFeature>> makeRewardFeatures(const SceneConfig& record);

}  // namespace pellimore::board
