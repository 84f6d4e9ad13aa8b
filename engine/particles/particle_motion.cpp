#include "engine/particles/particle_motion.h"

#include <math.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/vector_clones.h"
#include "engine/particles/particle_store.h"

namespace zen {
namespace {

// |v| as the C library's hypotf computes it (exactly, in double, rounded
// once), without the call and its overflow handling a float never needs.
float length(Vec2 v) {
    const double x = static_cast<double>(v.x), y = static_cast<double>(v.y);
    return static_cast<float>(std::sqrt(x * x + y * y));
}

// The motion loops below work on whole fields; each particle's expressions are
// those of a loop over one particle at a time, so the results are the same
// bit for bit, however many particles the processor handles at once.

// Of the first `live` lanes: how many have died, and the first of them.
struct Expired {
    std::uint32_t count, first;
};

ZEN_VECTOR_CLONES void moveGravity(float* __restrict x, float* __restrict y, float* __restrict vx,
                                   float* __restrict vy, const float* __restrict radialAcceleration,
                                   const float* __restrict tangentialAcceleration, std::size_t n,
                                   Vec2 gravity, float dt) {
    for (std::size_t i = 0; i < n; ++i) {
        const float px = x[i], py = y[i], ra = radialAcceleration[i], ta = tangentialAcceleration[i];
        // Radial and tangential directions are those of the particle seen
        // from the emitter; at the emitter itself there is none.
        // Both quotients are always computed (by 1 at the emitter, and then
        // dropped), so the loop has no branch.
        const float distance = length({px, py});
        const bool away = distance > 0.0f;
        const float divisor = away ? distance : 1.0f;
        const float qx = px / divisor, qy = py / divisor;
        const float rx = away ? qx : 0.0f;
        const float ry = away ? qy : 0.0f;
        const float tx = -ry * ta, ty = rx * ta;
        const bool pushed = (ra != 0.0f) | (ta != 0.0f);
        const float ax = pushed ? rx * ra + tx + gravity.x : gravity.x;
        const float ay = pushed ? ry * ra + ty + gravity.y : gravity.y;
        const float nvx = vx[i] + ax * dt, nvy = vy[i] + ay * dt;
        vx[i] = nvx;
        vy[i] = nvy;
        x[i] = px + nvx * dt;
        y[i] = py + nvy * dt;
    }
}

// Gravity alone: what moveGravity computes for particles whose radial and
// tangential accelerations are both zero.
ZEN_VECTOR_CLONES void fall(float* __restrict x, float* __restrict y, float* __restrict vx,
                            float* __restrict vy, std::size_t n, Vec2 gravity, float dt) {
    for (std::size_t i = 0; i < n; ++i) {
        const float nvx = vx[i] + gravity.x * dt, nvy = vy[i] + gravity.y * dt;
        vx[i] = nvx;
        vy[i] = nvy;
        x[i] = x[i] + nvx * dt;
        y[i] = y[i] + nvy * dt;
    }
}

// Every particle of the description draws zero radial and tangential
// acceleration (value ± 0 of 0 is +0 whatever the draw).
bool onlyGravity(const GravityModeDescription& g) {
    return g.radialAcceleration == 0.0f && g.radialAccelerationVariance == 0.0f &&
           g.tangentialAcceleration == 0.0f && g.tangentialAccelerationVariance == 0.0f;
}

ZEN_VECTOR_CLONES void turn(float* __restrict angle, const float* __restrict anglePerSecond,
                            float* __restrict radius, const float* __restrict radiusPerSecond, std::size_t n,
                            float dt) {
    for (std::size_t i = 0; i < n; ++i) {
        angle[i] += anglePerSecond[i] * dt;
        radius[i] += radiusPerSecond[i] * dt;
    }
}

void placeOnCircles(float* __restrict x, float* __restrict y, const float* __restrict angle,
                    const float* __restrict radius, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = onCircle(angle[i], radius[i]);
        x[i] = p.x;
        y[i] = p.y;
    }
}

// Colour, size and rotation: linear over the life, the size never below 0;
// and every lane ages. Returns, of the first `live` lanes, how many have
// died and the first of them. 32-bit counts, the width of a float lane, so
// that the counting vectorises with the rest (an emitter holds at most
// kMaxParticlesLimit).
ZEN_VECTOR_CLONES Expired fadeAndAge(float* __restrict r, float* __restrict g, float* __restrict b,
                                     float* __restrict a, const float* __restrict rPerSecond,
                                     const float* __restrict gPerSecond, const float* __restrict bPerSecond,
                                     const float* __restrict aPerSecond, float* __restrict size,
                                     const float* __restrict sizePerSecond, float* __restrict rotation,
                                     const float* __restrict rotationPerSecond, float* __restrict timeToLive,
                                     std::uint32_t lanes, std::uint32_t live, float dt) {
    std::uint32_t count = 0, first = live;
    for (std::uint32_t i = 0; i < lanes; ++i) {
        r[i] = r[i] + rPerSecond[i] * dt;
        g[i] = g[i] + gPerSecond[i] * dt;
        b[i] = b[i] + bPerSecond[i] * dt;
        a[i] = a[i] + aPerSecond[i] * dt;
        size[i] = std::max(0.0f, size[i] + sizePerSecond[i] * dt);
        rotation[i] += rotationPerSecond[i] * dt;
        const float left = timeToLive[i] - dt;
        timeToLive[i] = left;
        const bool expired = (i < live) & (left <= kLifeEpsilon);
        count += static_cast<std::uint32_t>(expired);
        first = std::min(first, expired ? i : live);
    }
    return {count, first};
}

}  // namespace

void advanceParticles(ParticleStore& store, const ParticleDescription& d, float dt) {
    using F = ParticleStore::Field;
    ParticleStore& s = store;
    const std::size_t n = s.lanes();
    if (n == 0) return;
    // Everyone moves, then ages, then the dead go (a dead particle's place is
    // taken by the last one, which is checked in its turn). A particle's
    // motion depends on nothing else, so the survivors, their order and their
    // values are those of one pass that aged, removed and moved as it went;
    // moving first means the removal finds the fields it moves in the cache.
    if (d.mode == EmitterMode::Gravity) {
        if (onlyGravity(d.gravity))
            fall(s.field(F::PositionX), s.field(F::PositionY), s.field(F::VelocityX), s.field(F::VelocityY),
                 n, d.gravity.gravity, dt);
        else
            moveGravity(s.field(F::PositionX), s.field(F::PositionY), s.field(F::VelocityX),
                        s.field(F::VelocityY), s.field(F::RadialAcceleration),
                        s.field(F::TangentialAcceleration), n, d.gravity.gravity, dt);
    } else {
        turn(s.field(F::Angle), s.field(F::AnglePerSecond), s.field(F::Radius), s.field(F::RadiusPerSecond),
             n, dt);
        // sincosf has no vector form with the same results: one at a time,
        // and only for the live particles.
        placeOnCircles(s.field(F::PositionX), s.field(F::PositionY), s.field(F::Angle), s.field(F::Radius),
                       s.size());
    }
    const Expired expired =
        fadeAndAge(s.field(F::ColorR), s.field(F::ColorG), s.field(F::ColorB), s.field(F::ColorA),
                   s.field(F::ColorRPerSecond), s.field(F::ColorGPerSecond), s.field(F::ColorBPerSecond),
                   s.field(F::ColorAPerSecond), s.field(F::Size), s.field(F::SizePerSecond),
                   s.field(F::Rotation), s.field(F::RotationPerSecond), s.field(F::TimeToLive),
                   static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(s.size()), dt);
    if (expired.count > 0) s.removeExpired(kLifeEpsilon, expired.first, expired.count);
}

}  // namespace zen
