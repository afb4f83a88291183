// A particle type: the named property set that says how its particles look,
// move, fade, grow and die. Properties left alone keep these defaults.
#pragma once

#include <string>

namespace engine::particles {

enum class BlendMode { Normal, Additive, Subtractive };
// Point: every particle starts at the emitter. Line: along a line through the
// emitter, across the emission direction, `emissionRadius` to either side.
enum class EmissionShape { Point, Line };

// Times in ms after a particle's birth, angles in degrees, sizes in points,
// colour on a 0..255 scale, rates per second. A "variation" adds a random
// amount from 0 up to it.
struct ParticleType {
    std::string image;  // file name, e.g. "snow.png"
    float imageWidth = 32, imageHeight = 32;

    float startSpeed = 0;  // points per second
    float speedVariation = 0;
    // Added to the speed at every frame, in points per second (so 1 gains 30
    // points per second each second at 30 fps); the speed stops at 0.
    float speedChange = 0;
    float directionVariation = 0;  // total spread around the emission direction

    float startAlpha = 1;
    float alphaVariation = 0;
    float fadeInSpeed = 0;       // alpha per second, up to 1, until fadeOutDelay
    float fadeOutSpeed = 0;      // alpha per second (negative), from fadeOutDelay on
    float fadeOutDelay = 1e30f;  // default: never fades out

    float startScale = 1;
    float scaleVariation = 0;
    float scaleSpeed = 0;  // growth per second
    float laterScaleSpeed = 0;
    float laterScaleDelay = -1;  // < 0: the growth never changes
    float maxScale = 1e30f;      // default: no limit

    float rotationVariation = 0;  // random start rotation within this
    float spinSpeed = 0;          // degrees per second
    bool takeEmitterRotation = false;
    bool faceDirection = false;  // turn each particle towards where it moves
    // The particle's point of rotation lies this far above the image centre.
    float yReferenceOffset = 0;

    // Pull on every particle in points per frame per frame (at 30 fps):
    // positive falls, negative rises.
    float weight = 0;

    bool bounceX = false, bounceY = false;  // off the content edges
    float bounceFactor = 1;                 // speed kept at each bounce

    EmissionShape shape = EmissionShape::Point;
    float emissionRadius = 0;  // Line only

    bool killOutsideScreen = false;
    float lifeTime = 1000;
    BlendMode blend = BlendMode::Normal;
    float colorChangeR = 0, colorChangeG = 0, colorChangeB = 0;  // per second, from white
};

}  // namespace engine::particles
