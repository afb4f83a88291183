// The property sets of the particle types the presets and the tractor smoke
// use, one table each, in the engine's terms (times in ms after birth, angles
// in degrees, sizes in points, rates per second; weight in points per frame
// per frame, negative rises). Properties not named keep the engine's default.
#pragma once

#include "engine/particles/particle_type.h"

namespace pellimore::particletime {

using engine::particles::BlendMode;
using engine::particles::EmissionShape;
using engine::particles::ParticleType;

// clang-format off
inline const ParticleType kFireParticles{
    .image = "flame2.png", .imageWidth = 128, .imageHeight = 128,
    .startSpeed = 0, .speedVariation = 25, .speedChange = 1,
    .startAlpha = 0, .fadeInSpeed = 1, .fadeOutSpeed = -1.5f, .fadeOutDelay = 1000,
    .startScale = 0.05f, .scaleVariation = 0.5f, .scaleSpeed = 0.5f,
    .laterScaleSpeed = -0.75f, .laterScaleDelay = 1500,
    .rotationVariation = 360, .spinSpeed = 30, .takeEmitterRotation = false,
    .weight = -0.05f,
    .shape = EmissionShape::Point, .emissionRadius = 300,
    .killOutsideScreen = true, .lifeTime = 2000, .blend = BlendMode::Additive,
    .colorChangeR = -20, .colorChangeG = -75, .colorChangeB = -75,
};

inline const ParticleType kFireSmokeParticles{  // "SmokeParticles2"
    .image = "smoke.png", .imageWidth = 128, .imageHeight = 128,
    .startSpeed = 50, .speedVariation = 25, .speedChange = -0.5f,
    .startAlpha = 0, .fadeInSpeed = 0.45f, .fadeOutSpeed = -0.5f, .fadeOutDelay = 2000,
    .startScale = 0.1f, .scaleVariation = 0.75f, .scaleSpeed = 0.4f,
    .laterScaleSpeed = -0.01f, .laterScaleDelay = 3000,
    .rotationVariation = 360, .spinSpeed = 20, .takeEmitterRotation = false,
    .yReferenceOffset = 16,
    .weight = -0.03f,
    .shape = EmissionShape::Point, .emissionRadius = 300,
    .killOutsideScreen = true, .lifeTime = 7000,
};

inline const ParticleType kSnow{
    .image = "snow.png", .imageWidth = 64, .imageHeight = 64,
    .startSpeed = 75, .speedVariation = 100, .directionVariation = 45,
    .startAlpha = 0, .fadeInSpeed = 2, .fadeOutSpeed = -1, .fadeOutDelay = 3000,
    .startScale = 0.25f, .scaleVariation = 1, .scaleSpeed = 0.25f,
    .spinSpeed = 30, .takeEmitterRotation = false,
    .weight = 0.02f,
    .shape = EmissionShape::Line, .emissionRadius = 240,
    .killOutsideScreen = false, .lifeTime = 4000, .blend = BlendMode::Additive,
};

inline const ParticleType kSnowMist{  // "Smoke"
    .image = "smoke.png", .imageWidth = 256, .imageHeight = 256,
    .startSpeed = 0,
    .startAlpha = 0, .fadeInSpeed = 0.2f, .fadeOutSpeed = -0.5f, .fadeOutDelay = 2000,
    .startScale = 1, .scaleVariation = 1.5f,
    .rotationVariation = 360, .spinSpeed = 10,
    .weight = 0.02f,
    .shape = EmissionShape::Line, .emissionRadius = 100,
    .killOutsideScreen = false, .lifeTime = 4000,
};

inline const ParticleType kTractorSmoke{  // "SmokeParticles"
    .image = "carsprites/puff.png", .imageWidth = 112, .imageHeight = 105,
    .startSpeed = 0, .speedVariation = 10,
    .startAlpha = 0, .alphaVariation = 0.15f,
    .fadeInSpeed = 1, .fadeOutSpeed = -0.3f, .fadeOutDelay = 2500,
    .startScale = 0.05f, .scaleVariation = 0.1f, .scaleSpeed = 0.1f,
    .laterScaleSpeed = 0.01f, .laterScaleDelay = 2500,
    .rotationVariation = 360, .spinSpeed = 10,
    .weight = -0.007f,
    .shape = EmissionShape::Line, .emissionRadius = 5,
    .killOutsideScreen = false, .lifeTime = 7000,
    .colorChangeR = -20, .colorChangeG = -20, .colorChangeB = -15,
};
// clang-format on

// How each emitter is made: its place, direction and the types it emits.
struct Attachment {
    const char* type;
    const ParticleType* properties;
    float rate;        // particles per second
    float durationMs;  // emission time per pass of the looping emitter
    float delayMs;
};

struct EmitterPreset {
    float x, y, rotation;
    float scale;  // 1 = the engine's default
    Attachment attachments[2];
    int attachmentCount;
};

// clang-format off
inline const EmitterPreset kFire{375, 270, 0, 0.5f,
    {{"FireParticles", &kFireParticles, 3, 99999, 0},
     {"SmokeParticles2", &kFireSmokeParticles, 2, 99999, 0}}, 2};
// 100 points above the top edge, in the middle, emitting downwards.
inline const EmitterPreset kSnowfall{240, -100, 180, 1,
    {{"Snow", &kSnow, 25, 99999, 0},
     {"Smoke", &kSnowMist, 2, 99999, 0}}, 2};
inline const EmitterPreset kTractorExhaust{273, 36, 45, 0.5f,
    {{"SmokeParticles", &kTractorSmoke, 3, 9999, 0}, {}}, 1};
// clang-format on

}  // namespace pellimore::particletime
