// The particle engine: named emitters, particle types as named property sets
// attached with a rate, duration and delay, one fixed particle pool with a
// free list (no allocation per particle), a seeded random generator, and a
// display object per emitter that draws its particles in batched geometry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/particles/particle_type.h"

namespace engine {
class ImageData;
}

namespace engine::particles {

class EmitterView;

// What a particle looks like right now, for drawing and for tests.
struct ParticleState {
    float x, y;           // in the coordinates of the emitter view's parent
    float rotation;       // degrees
    float width, height;  // drawn size in points (image size x scale x emitter scale)
    float alpha;
    float r, g, b;  // 0..1 tint
    float ageMs;
    int typeIndex;  // into the emitter's attachments
};

struct ParticleConfig {
    std::size_t capacity = 4096;  // the pool; emission past it is dropped
    float contentWidth = 480, contentHeight = 320;
    std::uint64_t seed = 1;
    audio::Audio* audio = nullptr;  // for emitter sounds; none: silent
    // Loads a type's image ("@2x"/"@4x" by content scale); throws AssetError.
    std::function<std::shared_ptr<ImageData>(const std::string&)> loadImage;
    std::function<void(const std::string&)> report;  // default: stderr, tagged [particles]
};

class ParticleEngine : public Service {
  public:
    explicit ParticleEngine(ParticleConfig config = {});
    // As the runtime's one instance: its images (by content scale), its audio,
    // its content size and seed.
    explicit ParticleEngine(Runtime& runtime);
    ~ParticleEngine();
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    // A new emitter at (x, y) pointing its emission by `rotation` (0 up, 180
    // down). Emitters are never drawn themselves, only their particles, so
    // `drawn` is accepted and ignored. A looping emitter starts over when the
    // emission times of all its types have run out. An existing name is
    // replaced (its view then shows nothing).
    void createEmitter(std::string_view name, float x, float y, float rotation, bool drawn,
                       bool loop);
    // Defines (or redefines) a type; loads its image now, so a missing file
    // throws AssetError naming it.
    void defineType(std::string_view name, const ParticleType& type);
    // Once started, the emitter emits `type` at `rate` per second for
    // `durationMs` after `delayMs`.
    void attach(std::string_view emitter, std::string_view type, float rate, float durationMs,
                float delayMs);
    // Sizes, speeds, pull and emission radius of what it emits, around the emitter.
    void setScale(std::string_view emitter, float scale);
    // Played each time the emitter starts. The file form loads the sound and
    // disposes of it at clearAll; the id form leaves the sound to its owner.
    void setSound(std::string_view emitter, const std::string& file,
                  audio::PlayOptions options = {});
    void setSound(std::string_view emitter, audio::SoundId sound, audio::PlayOptions options = {});

    // Starts (or restarts) the emission timeline. A burst emits at once what
    // each type would emit over its duration (at least one) and then stops.
    void start(std::string_view emitter, bool burst = false);
    void stop(std::string_view emitter);  // stops emitting; live particles play out
    [[nodiscard]] bool isEmitting(std::string_view emitter) const;

    // The emitter's display object: insert it in any group and move it (its
    // x, y and rotation are the emitter's). Particles live in that group's
    // coordinates. Null for an unknown name.
    [[nodiscard]] std::shared_ptr<EmitterView> view(std::string_view emitter);

    // Advances every emitter and particle; once a frame. Without an argument
    // by the runtime's last frame step (1000/30 ms outside a runtime).
    void update(double dtMs);
    void update();
    // Removes every emitter, type and particle (views stay safe, empty).
    void clearAll();

    void seed(std::uint64_t seed);
    [[nodiscard]] std::size_t liveCount() const;
    [[nodiscard]] std::size_t liveCount(std::string_view emitter) const;
    [[nodiscard]] std::size_t capacity() const;
    [[nodiscard]] bool hasEmitter(std::string_view name) const;
    [[nodiscard]] bool hasType(std::string_view name) const;
    // Visits the emitter's live particles, oldest first per type.
    void forEachParticle(std::string_view emitter,
                         const std::function<void(const ParticleState&)>& fn) const;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
    Runtime* runtime_ = nullptr;
};

// The runtime's particle engine.
ParticleEngine& particles(Runtime& runtime);

}  // namespace engine::particles
