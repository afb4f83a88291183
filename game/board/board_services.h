// What the puzzle scene needs from the rest of the app, in one place: the
// runtime, sound, the settings box, the back-key flag, the scene change, the
// vehicle operations and the particle effects. The app wires the real ones;
// tests wire their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "game/puzzles/sceneconfig.h"

namespace engine {
class DisplayObject;
class Group;
class Runtime;
namespace audio {
class Audio;
}  // namespace audio
namespace storage {
class Box;
}
}  // namespace engine

namespace pellimore::board {

// The vehicle operations the scene calls, by vehicle.
class VehicleOps {
  public:
    virtual ~VehicleOps() = default;
    // Builds the rig's parts into `rig` at `scale` and leaves `rig` hidden.
    // The tractor's make also creates its smoke emitter "smoke1".
    virtual void make(Vehicle v, double scale, const std::shared_ptr<engine::Group>& rig) = 0;
    virtual void rotate(Vehicle v, double degrees) = 0;  // wheeled vehicles only
    virtual void blink(Vehicle v) = 0;
    virtual void siren(Vehicle v) = 0;  // fire truck and police car only
    virtual void cleanup(Vehicle v) = 0;
    // A new random outfit for the penguin.
    virtual void changepenguin() = 0;
};

// The particle emitters of the scene, by name ("E1", "E3", "smoke1", ...).
class BoardEffects {
  public:
    virtual ~BoardEffects() = default;
    // The snap sparkle "E1" and the confetti burst "E3" (with its sound),
    // made unstarted at (348, 254); each returns its display object.
    virtual std::shared_ptr<engine::DisplayObject> makeSparkle() = 0;
    virtual std::shared_ptr<engine::DisplayObject> makeConfetti(engine::audio::SoundId sound,
                                                                const std::string& file) = 0;
    // The snow "E5" and the fire "E6" presets under `name`, made unstarted;
    // each returns its display object.
    virtual std::shared_ptr<engine::DisplayObject> makesnow(const std::string& name) = 0;
    virtual std::shared_ptr<engine::DisplayObject> makefire(const std::string& name) = 0;
    // The display object of a named emitter, or null when there is none.
    virtual std::shared_ptr<engine::DisplayObject> view(const std::string& emitter) = 0;
    virtual void moveTo(const std::string& emitter, double x, double y) = 0;
    virtual void setRotation(const std::string& emitter, double degrees) = 0;
    virtual void start(const std::string& emitter, bool burst) = 0;
    virtual void update() = 0;    // once a frame
    virtual void clearAll() = 0;  // every emitter and particle type
};

struct BoardServices {
    engine::Runtime& runtime;
    engine::audio::Audio& audio;
    engine::storage::Box& settings;
    std::function<bool()> switchscene;                    // the back-key flag
    std::function<void(const std::string&)> changeScene;  // with "crossfade"
    VehicleOps& vehicles;
    BoardEffects& effects;
};

}  // namespace pellimore::board
