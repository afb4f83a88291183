/*
 * Runs timed particle emission and motion over one fixed pool. Emitters hold attachments, and each
 * attachment threads its live particles through the pool as an index list, while unused slots wait
 * in a free list. Setup goes in order: create an emitter and define a type, attach one to the
 * other, then start; attaching before both exist is only reported. Each update first moves and
 * retires old particles, then emits what the timeline owes. Views find their emitter by id through
 * a weak pointer, so they may outlive it.
 */
#include "engine/particles/particle_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image_cache.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_impl.h"

namespace engine::particles {

namespace {

constexpr float kPi = 3.14159265358979f;
// Length of one frame at 30 fps; speedChange is given per such frame.
constexpr float kFrameMs = 1000.0f / 30.0f;

float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Impl

Emitter* ParticleEngine::Impl::find(std::string_view name) const {
    for (const auto& e : emitters)
        if (e->name == name) return e.get();
    return nullptr;
}

// Views look up by id because a name can be reused. Ids come from a rising counter that clearAll
// does not reset, so an old view cannot pick up a newer emitter.
Emitter* ParticleEngine::Impl::findId(std::uint64_t id) const {
    for (const auto& e : emitters)
        if (e->id == id) return e.get();
    return nullptr;
}

float ParticleEngine::Impl::random() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (rng += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
    // round up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Takes a slot from the free list, fills every field, since the slot may hold an old particle, and
// appends it to the attachment's list. The order of the random() calls is part of the seeded
// result: moving one changes all later particles.
void ParticleEngine::Impl::emit(Emitter& e, Attachment& a) {
    if (freeList.empty()) return;  // the pool is full: drop, never allocate
    const std::int32_t index = freeList.back();
    freeList.pop_back();
    Particle& p = pool[index];
    const ParticleType& t = a.type->props;
    const float s = e.scale;

    const float emitterRotation = e.view ? e.view->rotation : 0;
    const float ex = e.view ? e.view->x : 0, ey = e.view ? e.view->y : 0;
    // The variation is the full width of the cone: 90 spreads from 45 degrees left to 45 right of
    // the emitter's rotation.
    const float dir = radians(emitterRotation + (random() - 0.5f) * t.directionVariation);
    // Rotation 0 emits up (screen y grows downwards).
    p.dirX = std::sin(dir);
    // For example, 90 degrees gives (1, 0), to the right, and 180 gives (0, 1), down.
    p.dirY = -std::cos(dir);
    p.x = ex;
    p.y = ey;
    if (t.shape == EmissionShape::Line) {
        // The line lies across the emission direction: at rotation 0 it runs along x, reaching
        // emissionRadius times the scale to either side.
        const float across = radians(emitterRotation);
        const float offset = (random() * 2 - 1) * t.emissionRadius * s;
        p.x += std::cos(across) * offset;
        p.y += std::sin(across) * offset;
    }
    p.speed = (t.startSpeed + random() * t.speedVariation) * s;
    p.fallSpeed = 0;
    p.age = 0;
    p.life = t.lifeTime;
    p.alpha = std::clamp(t.startAlpha + random() * t.alphaVariation, 0.0f, 1.0f);
    // std::clamp needs low <= high, so maxScale must not be negative.
    p.scale = std::clamp(t.startScale + random() * t.scaleVariation, 0.0f, t.maxScale);
    p.rotation = random() * t.rotationVariation + (t.takeEmitterRotation ? emitterRotation : 0);
    p.r = p.g = p.b = 255;
    // The scale is kept per particle, so a later setScale affects new particles only.
    p.emitterScale = s;
    p.next = -1;
    // Appending at the tail keeps the list oldest first. A negative tail marks an empty list,
    // whose head must then be set as well.
    if (a.tail >= 0)
        pool[a.tail].next = index;
    else
        a.head = index;
    a.tail = index;
    ++a.count;
}

// Moves the live particles before emitting, so a particle emitted in this step stays at its start
// state until the next one.
void ParticleEngine::Impl::advance(Emitter& e, float dtMs) {
    const float dt = dtMs / 1000.0f;
    const float frames = dtMs / kFrameMs;
    // "Outside the screen" is judged in content points.
    Affine toContent;
    if (e.view && e.view->parent()) toContent = e.view->parent()->contentTransform();
    const float W = config.contentWidth, H = config.contentHeight;

    for (auto& a : e.attachments) {
        const ParticleType& t = a.type->props;
        std::int32_t prev = -1;
        for (std::int32_t i = a.head; i >= 0;) {
            Particle& p = pool[i];
            const std::int32_t next = p.next;
            p.age += dtMs;
            // A small tolerance: 120 frames of 33.33 ms make 4000 ms.
            bool dead = p.age + 0.01 >= p.life;
            if (!dead) {
                // A step of 16.67 ms counts as half a frame. Stopping at zero keeps a braking
                // particle from flying backwards.
                p.speed = std::max(0.0f, p.speed + t.speedChange * p.emitterScale * frames);
                // weight is points per frame per frame at 30 fps
                p.fallSpeed += t.weight * p.emitterScale * 900.0f * dt;
                float vx = p.dirX * p.speed;
                float vy = p.dirY * p.speed + p.fallSpeed;
                p.x += vx * dt;
                p.y += vy * dt;
                // Bounces only while still moving outwards; otherwise a particle that needs
                // several steps to get back inside would flip on each of them.
                if (t.bounceX && ((p.x < 0 && vx < 0) || (p.x > W && vx > 0))) {
                    p.dirX = -p.dirX;
                    p.speed *= t.bounceFactor;
                    p.fallSpeed *= t.bounceFactor;
                }
                // Both parts of the vertical velocity turn round. With 30 from dirY x speed, 60
                // from falling and a factor of 0.5, the 90 down becomes 45 up.
                if (t.bounceY && ((p.y < 0 && vy < 0) || (p.y > H && vy > 0))) {
                    p.dirY = -p.dirY;
                    p.fallSpeed = -p.fallSpeed * t.bounceFactor;
                    p.speed *= t.bounceFactor;
                }
                // Both speeds are added, so fading out takes a negative fadeOutSpeed. Reaching
                // alpha 0 does not end the particle; it keeps its slot until its life is over.
                if (p.age < t.fadeOutDelay)
                    p.alpha = std::min(1.0f, p.alpha + t.fadeInSpeed * dt);
                else
                    p.alpha = std::max(0.0f, p.alpha + t.fadeOutSpeed * dt);
                // A negative laterScaleDelay switches the second scale phase off.
                const bool later = t.laterScaleDelay >= 0 && p.age >= t.laterScaleDelay;
                p.scale = std::clamp(p.scale + (later ? t.laterScaleSpeed : t.scaleSpeed) * dt,
                                     0.0f, t.maxScale);
                // The 90 degrees make up for rotation 0 pointing up: moving right gives 90, moving
                // up gives 0. The velocity is the one from before a bounce, so the turn shows one
                // step later.
                if (t.faceDirection && (vx != 0 || vy != 0))
                    p.rotation = std::atan2(vy, vx) * 180.0f / kPi + 90.0f;
                else
                    p.rotation += t.spinSpeed * dt;
                p.r = std::clamp(p.r + t.colorChangeR * dt, 0.0f, 255.0f);
                p.g = std::clamp(p.g + t.colorChangeG * dt, 0.0f, 255.0f);
                p.b = std::clamp(p.b + t.colorChangeB * dt, 0.0f, 255.0f);
                if (t.killOutsideScreen) {
                    const Point c = toContent.apply({p.x, p.y});
                    // A centred image reaches at most about 0.71 of its longer side from the
                    // particle at any rotation, so a full side leaves room.
                    const float margin =
                        std::max(t.imageWidth, t.imageHeight) * p.scale * p.emitterScale;
                    dead = c.x < -margin || c.x > W + margin || c.y < -margin || c.y > H + margin;
                }
            }
            if (dead) {
                if (prev >= 0)
                    pool[prev].next = next;
                else
                    a.head = next;
                // When the last particle goes, the tail falls back to the survivor before it, or
                // to -1 if none is left, which emit() reads as empty.
                if (a.tail == i) a.tail = prev;
                --a.count;
                freeList.push_back(i);
            } else {
                // Only survivors become prev, so several deaths in a row are still unlinked from
                // the right neighbour.
                prev = i;
            }
            i = next;
        }
    }

    // Comes after the movement above, so particles of a stopped emitter play out.
    if (!e.emitting) return;
    e.timeMs += dtMs;
    // A tiny tolerance so frame sums such as 15 x 33.33 ms count as 500 ms.
    constexpr double kSlack = 1e-6;
    double cycle = 0;
    for (auto& a : e.attachments) {
        const double active = std::clamp(e.timeMs - a.delayMs + kSlack, 0.0, double(a.durationMs));
        // Computes the total due since the start, not a share per step, so fractions are not lost
        // to rounding. At 10 per second with a 100 ms delay, 433 ms gives 333 active ms and a
        // target of 3.
        const auto target =
            static_cast<std::int64_t>(std::floor(a.rate * active / 1000.0 + kSlack));
        while (a.emitted < target) {
            emit(e, a);
            // Counted even when the pool was full, so dropped particles are not made up for later.
            ++a.emitted;
        }
        cycle = std::max(cycle, double(a.delayMs) + a.durationMs);
    }
    // The cycle ends with the longest delay plus duration. Checked after emitting, so the last
    // particles due still come out. A loop with a cycle of 0 stops instead of restarting on every
    // step.
    if (e.timeMs + kSlack >= cycle) {
        if (e.loop && cycle > 0) {
            // Start over, keeping the overshoot so the rhythm does not drift.
            e.timeMs = std::max(0.0, e.timeMs - cycle);
            for (auto& a : e.attachments) a.emitted = 0;
        } else {
            e.emitting = false;
        }
    }
}

// Disposes only of a sound the emitter loaded itself, then resets both fields, so a second call
// does nothing.
void ParticleEngine::Impl::releaseSound(Emitter& e) {
    if (e.ownsSound && config.audio) config.audio->dispose(e.sound);
    e.sound = {};
    e.ownsSound = false;
}

// ---------------------------------------------------------------------------
// ParticleEngine

ParticleEngine::ParticleEngine(ParticleConfig config) : impl_(std::make_shared<Impl>()) {
    impl_->config = std::move(config);
    // Filled in here so that the other methods can call report without testing it.
    if (!impl_->config.report)
        impl_->config.report = [](const std::string& m) {
            std::fprintf(stderr, "[particles] %s\n", m.c_str());
        };
    impl_->pool.resize(impl_->config.capacity);
    impl_->freeList.reserve(impl_->config.capacity);
    // Pushed from high to low, so the first slot taken from the back is 0. The test before the
    // decrement lets an unsigned index stop at zero.
    for (std::size_t i = impl_->config.capacity; i-- > 0;)
        impl_->freeList.push_back(static_cast<std::int32_t>(i));
    seed(impl_->config.seed);
}

namespace {
ParticleConfig configFor(Runtime& runtime) {
    ParticleConfig c;
    c.contentWidth = runtime.display().contentWidth();
    c.contentHeight = runtime.display().contentHeight();
    c.seed = runtime.options().seed ^ 0x5eed5eedull;
    c.audio = &audio::audio(runtime);
    // Holds the runtime by reference, so the runtime must outlive this engine.
    c.loadImage = [&runtime](const std::string& file) { return runtime.images().load(file, true); };
    return c;
}
}  // namespace

ParticleEngine::ParticleEngine(Runtime& runtime) : ParticleEngine(configFor(runtime)) {
    runtime_ = &runtime;
}

ParticleEngine& particles(Runtime& runtime) {
    return runtime.service<ParticleEngine>();
}

void ParticleEngine::update() {
    const double dt = runtime_ ? runtime_->clock().delta() : 1000.0 / 30.0;
    // A zero or negative frame step is replaced by one 30 fps frame, because update(dtMs) would
    // ignore it.
    update(dt > 0 ? dt : 1000.0 / 30.0);
}

// Owned sounds are disposed of here, so the configured audio must still exist at this point.
ParticleEngine::~ParticleEngine() {
    clearAll();
}

void ParticleEngine::seed(std::uint64_t seed) {
    impl_->rng = seed;
}

void ParticleEngine::createEmitter(std::string_view name, float x, float y, float rotation,
                                   bool /*drawn*/, bool loop) {
    if (impl_->find(name)) {
        impl_->config.report("emitter '" + std::string(name) +
                             "' made again: the old one is replaced");
        auto& list = impl_->emitters;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->name == name; });
        // The slots must go back before the emitter is erased, because its lists are the only
        // record of them.
        for (auto& a : (*it)->attachments)
            for (std::int32_t i = a.head; i >= 0; i = impl_->pool[i].next)
                impl_->freeList.push_back(i);
        impl_->releaseSound(**it);
        list.erase(it);
    }
    auto e = std::make_unique<Emitter>();
    e->name = std::string(name);
    e->id = impl_->nextEmitterId++;
    e->loop = loop;
    // The view takes the Impl weakly: Impl owns the emitter and the emitter owns the view, so a
    // strong pointer would form a cycle.
    e->view = std::make_shared<EmitterView>(impl_, e->id);
    e->view->x = x;
    e->view->y = y;
    e->view->rotation = rotation;
    e->view->name = std::string(name);
    impl_->emitters.push_back(std::move(e));
}

void ParticleEngine::defineType(std::string_view name, const ParticleType& type) {
    auto data = std::make_shared<TypeData>();
    data->name = std::string(name);
    data->props = type;
    // Loads before the type list is touched, so a throw leaves an earlier definition in place.
    if (impl_->config.loadImage && !type.image.empty())
        data->image = impl_->config.loadImage(type.image);
    auto& types = impl_->types;
    auto it =
        std::find_if(types.begin(), types.end(), [&](const auto& t) { return t->name == name; });
    // Swaps the shared entry rather than editing it, so existing attachments keep the old
    // properties until attached anew.
    if (it != types.end())
        *it = std::move(data);
    else
        types.push_back(std::move(data));
}

void ParticleEngine::attach(std::string_view emitter, std::string_view type, float rate,
                            float durationMs, float delayMs) {
    Emitter* e = impl_->find(emitter);
    auto it = std::find_if(impl_->types.begin(), impl_->types.end(),
                           [&](const auto& t) { return t->name == type; });
    if (!e || it == impl_->types.end()) {
        impl_->config.report("attach of type '" + std::string(type) + "' to emitter '" +
                             std::string(emitter) +
                             "': " + (!e ? "no such emitter" : "no such type (define it first)"));
        return;
    }
    Attachment a;
    a.type = *it;
    a.rate = std::max(0.0f, rate);
    a.durationMs = std::max(0.0f, durationMs);
    a.delayMs = std::max(0.0f, delayMs);
    e->attachments.push_back(std::move(a));
}

void ParticleEngine::setScale(std::string_view emitter, float scale) {
    if (Emitter* e = impl_->find(emitter))
        e->scale = scale;
    else
        impl_->config.report("scale of unknown emitter '" + std::string(emitter) + "'");
}

void ParticleEngine::setSound(std::string_view emitter, const std::string& file,
                              audio::PlayOptions options) {
    Emitter* e = impl_->find(emitter);
    if (!e) {
        impl_->config.report("sound of unknown emitter '" + std::string(emitter) + "'");
        return;
    }
    if (!impl_->config.audio) return;
    // Loaded before the old sound is released, so a failed load leaves the emitter's sound
    // unchanged.
    auto sound = impl_->config.audio->load(file);  // throws SoundLoadError naming the file
    impl_->releaseSound(*e);
    e->sound = sound;
    e->soundOptions = options;
    e->ownsSound = true;
}

void ParticleEngine::setSound(std::string_view emitter, audio::SoundId sound,
                              audio::PlayOptions options) {
    Emitter* e = impl_->find(emitter);
    if (!e) {
        impl_->config.report("sound of unknown emitter '" + std::string(emitter) + "'");
        return;
    }
    // Also clears ownsSound, so the caller's sound is not disposed of later.
    impl_->releaseSound(*e);
    e->sound = sound;
    e->soundOptions = options;
}

void ParticleEngine::start(std::string_view emitter, bool burst) {
    Emitter* e = impl_->find(emitter);
    if (!e) {
        impl_->config.report("start of unknown emitter '" + std::string(emitter) + "'");
        return;
    }
    // Rewinds the timeline but leaves particles already in flight alone.
    e->timeMs = 0;
    for (auto& a : e->attachments) a.emitted = 0;
    if (e->sound && impl_->config.audio) impl_->config.audio->play(e->sound, e->soundOptions);
    if (burst) {
        for (auto& a : e->attachments) {
            // A rate of 20 over 250 ms gives 5; a duration of 0 still gives 1. Delays play no part
            // in a burst.
            const auto n = std::max<std::int64_t>(1, std::llround(a.rate * a.durationMs / 1000.0));
            for (std::int64_t i = 0; i < n; ++i) impl_->emit(*e, a);
        }
        e->emitting = false;
    } else {
        e->emitting = true;
    }
}

void ParticleEngine::stop(std::string_view emitter) {
    if (Emitter* e = impl_->find(emitter)) e->emitting = false;
}

bool ParticleEngine::isEmitting(std::string_view emitter) const {
    const Emitter* e = impl_->find(emitter);
    return e && e->emitting;
}

std::shared_ptr<EmitterView> ParticleEngine::view(std::string_view emitter) {
    Emitter* e = impl_->find(emitter);
    return e ? e->view : nullptr;
}

void ParticleEngine::update(double dtMs) {
    if (dtMs <= 0) return;
    for (auto& e : impl_->emitters) impl_->advance(*e, static_cast<float>(dtMs));
}

void ParticleEngine::clearAll() {
    // Sounds are released first, while the emitters still hold their ids. The particle lists
    // vanish with the emitters, so the free list is rebuilt over the whole pool.
    for (auto& e : impl_->emitters) impl_->releaseSound(*e);
    impl_->emitters.clear();
    impl_->types.clear();
    impl_->freeList.clear();
    for (std::size_t i = impl_->pool.size(); i-- > 0;)
        impl_->freeList.push_back(static_cast<std::int32_t>(i));
}

std::size_t ParticleEngine::liveCount() const {
    // Relies on each slot being either free or in exactly one attachment's list.
    return impl_->pool.size() - impl_->freeList.size();
}

std::size_t ParticleEngine::liveCount(std::string_view emitter) const {
    const Emitter* e = impl_->find(emitter);
    std::size_t n = 0;
    if (e)
        for (const auto& a : e->attachments) n += a.count;
    return n;
}

std::size_t ParticleEngine::capacity() const {
    return impl_->pool.size();
}
bool ParticleEngine::hasEmitter(std::string_view name) const {
    return impl_->find(name) != nullptr;
}
bool ParticleEngine::hasType(std::string_view name) const {
    return std::any_of(impl_->types.begin(), impl_->types.end(),
                       [&](const auto& t) { return t->name == name; });
}

// The callback must not change the emitters or their attachments, since references into them are
// held during the walk.
void ParticleEngine::forEachParticle(std::string_view emitter,
                                     const std::function<void(const ParticleState&)>& fn) const {
    const Emitter* e = impl_->find(emitter);
    if (!e) return;
    for (std::size_t k = 0; k < e->attachments.size(); ++k) {
        const auto& a = e->attachments[k];
        const auto& t = a.type->props;
        for (std::int32_t i = a.head; i >= 0; i = impl_->pool[i].next) {
            const Particle& p = impl_->pool[i];
            const float size = p.scale * p.emitterScale;
            fn({p.x, p.y, p.rotation, t.imageWidth * size, t.imageHeight * size, p.alpha,
                p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, static_cast<float>(p.age),
                static_cast<int>(k)});
        }
    }
}

}  // namespace engine::particles
