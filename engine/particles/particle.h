#pragma once
// One particle's state, as the emitter's store gives it out one at a time.

#include <math.h>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace zen {

// Within this of a whole step, a count or a life counts as reached (see
// ParticleEmitter).
inline constexpr double kParticleEpsilon = 1e-4;
inline constexpr auto kLifeEpsilon = static_cast<float>(kParticleEpsilon);

struct Particle {
    // From `origin`, in the emitting node's space.
    Vec2 position;
    // Where the emitter was at emission: world space for free particles,
    // zero for relative ones.
    Vec2 origin;
    Color4F color, colorPerSecond;
    float size = 0, sizePerSecond = 0;
    float rotation = 0, rotationPerSecond = 0;  // degrees, clockwise
    float timeToLive = 0;                       // seconds
    // Gravity mode.
    Vec2 velocity;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    // Radius mode: the particle is at `radius` from the origin, at `angle`.
    float angle = 0, anglePerSecond = 0;  // radians, counter-clockwise
    float radius = 0, radiusPerSecond = 0;
};

// (cos a, sin a)·r with a in radians, in one library call. Emission and
// radius-mode motion both place particles with it, so they agree bit for bit.
inline Vec2 onCircle(float angle, float radius) {
    float s = 0, c = 0;
    ::sincosf(angle, &s, &c);
    return {c * radius, s * radius};
}

}  // namespace zen
