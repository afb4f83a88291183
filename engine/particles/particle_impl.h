// Inside the particle engine: the pool, the emitters and their attachments.
// Shared by the engine and the emitter views; not for other modules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_engine.h"

namespace engine::particles {

struct Particle {
    float x, y;
    float dirX, dirY;  // unit emission direction
    float speed;       // points per second along dir
    float fallSpeed;   // points per second downwards from the weight
    double age;        // ms; double, so long frame sums stay exact enough
    float life;        // ms
    float alpha, scale, rotation;
    float r, g, b;  // 0..255
    float emitterScale;
    std::int32_t next;
};

struct TypeData {
    std::string name;
    ParticleType props;
    std::shared_ptr<ImageData> image;
};

struct Attachment {
    std::shared_ptr<TypeData> type;
    float rate, durationMs, delayMs;
    std::int64_t emitted = 0;
    std::int32_t head = -1, tail = -1;
    std::size_t count = 0;
};

struct Emitter {
    std::string name;
    std::uint64_t id;
    bool loop;
    float scale = 1;
    bool emitting = false;
    double timeMs = 0;
    std::vector<Attachment> attachments;
    audio::SoundId sound;
    audio::PlayOptions soundOptions;
    bool ownsSound = false;
    std::shared_ptr<EmitterView> view;
};

struct ParticleEngine::Impl {
    ParticleConfig config;
    std::vector<Particle> pool;
    std::vector<std::int32_t> freeList;
    std::vector<std::unique_ptr<Emitter>> emitters;
    std::vector<std::shared_ptr<TypeData>> types;
    std::uint64_t rng = 0;
    std::uint64_t nextEmitterId = 1;

    Emitter* find(std::string_view name) const;
    Emitter* findId(std::uint64_t id) const;
    float random();  // [0, 1)
    void emit(Emitter& e, Attachment& a);
    void advance(Emitter& e, float dtMs);
    void releaseSound(Emitter& e);
};

}  // namespace engine::particles
