/*
 * Turns preset tables into named emitters: the three scene functions each pick a preset and hand
 * it, with the run's particle engine, to one shared builder.
 */
#include "game/effects/particletime.h"

namespace pellimore::particletime {

void makeEmitter(engine::particles::ParticleEngine& engine, const EmitterPreset& preset,
                 const std::string& name, bool start) {
    engine.createEmitter(name, preset.x, preset.y, preset.rotation, /*drawn=*/false,
                         /*loop=*/true);
    // Stops at attachmentCount, since a slot may be empty: the tractor's preset fills one of two,
    // and the other's null properties must not be dereferenced.
    for (int i = 0; i < preset.attachmentCount; ++i) {
        const Attachment& a = preset.attachments[i];
        engine.defineType(a.type, *a.properties);
        engine.attach(name, a.type, a.rate, a.durationMs, a.delayMs);
    }
    if (preset.scale != 1) engine.setScale(name, preset.scale);
    // Comes last, so the emitter starts with its types and scale in place.
    if (start) engine.start(name);
}

void makefire(engine::Runtime& runtime, const std::string& name, bool start) {
    makeEmitter(engine::particles::particles(runtime), kFire, name, start);
}

void makesnow(engine::Runtime& runtime, const std::string& name, bool start) {
    makeEmitter(engine::particles::particles(runtime), kSnowfall, name, start);
}

void maketractorsmoke(engine::Runtime& runtime, const std::string& name) {
    makeEmitter(engine::particles::particles(runtime), kTractorExhaust, name, false);
}

}  // namespace pellimore::particletime
