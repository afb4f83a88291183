/*
 * Carries out the board's effect calls on the runtime's particle engine, which holds the emitters
 * and particle types by name. The make functions register an emitter and hand back its display
 * object; later calls find it again through the same name. Nothing is cached here, so a name stops
 * resolving once the engine is cleared.
 */
#include "game/board/particle_board_effects.h"

#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "game/effects/particletime.h"

namespace pellimore::board {

namespace {

namespace pt = engine::particles;

// Where both reward emitters wait until a snap or a star moves them.
constexpr float kEmitterX = 348, kEmitterY = 254;

// Starts at or near transparent and depends on the fade-in to become visible. Additive blending
// brightens whatever lies behind the stars.
pt::ParticleType fairyDust() {
    pt::ParticleType t;
    t.image = "colored_stars.png";
    t.imageWidth = t.imageHeight = 128;
    t.startSpeed = 100;
    t.speedVariation = 25;
    t.directionVariation = 360;
    t.startAlpha = 0;
    t.alphaVariation = 0.25f;
    t.fadeInSpeed = 2;
    t.fadeOutSpeed = -1;
    t.fadeOutDelay = 500;
    t.startScale = 0.01f;
    t.scaleVariation = 0.25f;
    t.scaleSpeed = 0.25f;
    t.rotationVariation = 360;
    t.spinSpeed = 90;
    t.weight = 0;
    t.lifeTime = 4000;
    t.blend = pt::BlendMode::Additive;
    return t;
}

// Starts almost opaque, so it needs no fade-in. Pieces begin small at 0.1 and grow quickly, with
// maxScale stopping them at 2.5.
pt::ParticleType bigSplat() {
    pt::ParticleType t;
    t.image = "confetti.png";
    t.imageWidth = t.imageHeight = 32;
    t.startSpeed = 70;
    t.speedVariation = 3;
    t.speedChange = -1;
    t.directionVariation = 360;
    t.startAlpha = 0.85f;
    t.fadeInSpeed = 0;
    t.fadeOutSpeed = -0.2f;
    t.fadeOutDelay = 1000;
    t.startScale = 0.1f;
    t.scaleVariation = 0;
    t.scaleSpeed = 10;
    t.maxScale = 2.5f;
    t.rotationVariation = 360;
    t.spinSpeed = 10;
    t.weight = 0.03f;
    t.bounceFactor = 0.75f;
    t.emissionRadius = 140;  // the point shape emits from the emitter itself
    t.lifeTime = 8000;
    t.blend = pt::BlendMode::Subtractive;
    return t;
}

}  // namespace

// The emitter and the type both exist before attach, which joins them by name. The type is defined
// on each call, so this also works after clearAll() has dropped it.
std::shared_ptr<engine::DisplayObject> ParticleBoardEffects::makeSparkle() {
    pt::ParticleEngine& pe = pt::particles(runtime_);
    pe.createEmitter("E1", kEmitterX, kEmitterY, 0, false, false);
    pe.defineType("FairyDust", fairyDust());
    pe.attach("E1", "FairyDust", 10, 500, 0);
    return pe.view("E1");
}

// The file name is ignored because the sound arrives already loaded as an id.
std::shared_ptr<engine::DisplayObject> ParticleBoardEffects::makeConfetti(
    engine::audio::SoundId sound, const std::string&) {
    pt::ParticleEngine& pe = pt::particles(runtime_);
    pe.createEmitter("E3", kEmitterX, kEmitterY, 0, false, false);
    pe.defineType("BigSplat", bigSplat());
    pe.attach("E3", "BigSplat", 6, 500, 0);
    // Shrinks this emitter alone; the sizes in the BigSplat type stay as defined.
    pe.setScale("E3", 0.45f);
    // The scene owns the sound and disposes of it once the engine is cleared.
    pe.setSound("E3", sound, {engine::audio::kAnyChannel, 0});
    return pe.view("E3");
}

std::shared_ptr<engine::DisplayObject> ParticleBoardEffects::makesnow(const std::string& name) {
    // The preset registers the emitter under the caller's name, which is how the next line finds
    // its view. Passing false leaves it waiting for start().
    particletime::makesnow(runtime_, name, false);
    return view(name);
}

std::shared_ptr<engine::DisplayObject> ParticleBoardEffects::makefire(const std::string& name) {
    particletime::makefire(runtime_, name, false);
    return view(name);
}

std::shared_ptr<engine::DisplayObject> ParticleBoardEffects::view(const std::string& emitter) {
    return pt::particles(runtime_).view(emitter);
}

void ParticleBoardEffects::moveTo(const std::string& emitter, double x, double y) {
    // An unknown name gives a null view, so moving an emitter that was never made, or was already
    // cleared, does nothing.
    if (auto v = view(emitter)) {
        v->x = static_cast<float>(x);
        v->y = static_cast<float>(y);
    }
}

void ParticleBoardEffects::setRotation(const std::string& emitter, double degrees) {
    if (auto v = view(emitter)) v->rotation = static_cast<float>(degrees);
}

void ParticleBoardEffects::start(const std::string& emitter, bool burst) {
    pt::ParticleEngine& pe = pt::particles(runtime_);
    // Same tolerance as moveTo(): a name without an emitter is ignored instead of reaching the
    // engine.
    if (pe.hasEmitter(emitter)) pe.start(emitter, burst);
}

void ParticleBoardEffects::update() {
    pt::particles(runtime_).update();
}

void ParticleBoardEffects::clearAll() {
    // Clears the whole engine of the runtime, including emitters made elsewhere such as the
    // tractor's smoke.
    pt::particles(runtime_).clearAll();
}

}  // namespace pellimore::board
