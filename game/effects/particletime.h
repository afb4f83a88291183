// The particle presets of the reward scenes: a fire with rising smoke, falling
// snow with a drifting mist, and the tractor's exhaust smoke. Each creates one
// named emitter in the run's particle engine with its types attached; only a
// start switch (or the caller, later) starts it.
//
//   particletime::makesnow(rt, "E5", false);
//   scene->insert(engine::particles::particles(rt).view("E5"));
//   ...
//   engine::particles::particles(rt).start("E5");   // when the picture is complete
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/particles/particle_engine.h"
#include "game/effects/presets.h"

namespace pellimore::particletime {

// "FireParticles" and "SmokeParticles2" on an emitter at (375, 270), scale 0.5.
void makefire(engine::Runtime& runtime, const std::string& name, bool start);
// "Snow" and "Smoke" on an emitter above the top edge (240, -100), emitting down.
void makesnow(engine::Runtime& runtime, const std::string& name, bool start);
// "SmokeParticles" on an emitter at (273, 36), rotation 45, scale 0.5; never started here.
void maketractorsmoke(engine::Runtime& runtime, const std::string& name);

// Creates `name` from a preset in `engine`: looping, never drawn itself, its
// types defined afresh and attached; started only when `start`.
void makeEmitter(engine::particles::ParticleEngine& engine, const EmitterPreset& preset,
                 const std::string& name, bool start);

}  // namespace pellimore::particletime
