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

// Colour, size and rotation: linear over the life, the size never below 0.
ZEN_VECTOR_CLONES void fade(float* __restrict r, float* __restrict g, float* __restrict b,
                            float* __restrict a, const float* __restrict rPerSecond,
                            const float* __restrict gPerSecond, const float* __restrict bPerSecond,
                            const float* __restrict aPerSecond, float* __restrict size,
                            const float* __restrict sizePerSecond, float* __restrict rotation,
                            const float* __restrict rotationPerSecond, std::size_t n, float dt) {
    for (std::size_t i = 0; i < n; ++i) {
        r[i] = r[i] + rPerSecond[i] * dt;
        g[i] = g[i] + gPerSecond[i] * dt;
        b[i] = b[i] + bPerSecond[i] * dt;
        a[i] = a[i] + aPerSecond[i] * dt;
        size[i] = std::max(0.0f, size[i] + sizePerSecond[i] * dt);
        rotation[i] += rotationPerSecond[i] * dt;
    }
}

// Every lane ages. Returns, of the first `live` lanes, how many have died
// and the first of them. 32-bit counts, the width of a float lane, so that
// the counting vectorises with the rest (an emitter holds at most
// kMaxParticlesLimit).
ZEN_VECTOR_CLONES Expired age(float* __restrict timeToLive, std::uint32_t lanes, std::uint32_t live,
                              float dt) {
    std::uint32_t count = 0, first = live;
    for (std::uint32_t i = 0; i < lanes; ++i) {
        const float left = timeToLive[i] - dt;
        timeToLive[i] = left;
        const bool expired = (i < live) & (left <= kLifeEpsilon);
        count += static_cast<std::uint32_t>(expired);
        first = std::min(first, expired ? i : live);
    }
    return {count, first};
}

}  // namespace

void moveParticles(ParticleStore& store, const ParticleDescription& d, float dt, std::size_t first,
                   std::size_t count) {
    using F = ParticleStore::Field;
    const auto at = [&](F f) { return store.field(f) + first; };
    if (d.mode == EmitterMode::Gravity) {
        if (onlyGravity(d.gravity))
            fall(at(F::PositionX), at(F::PositionY), at(F::VelocityX), at(F::VelocityY), count,
                 d.gravity.gravity, dt);
        else
            moveGravity(at(F::PositionX), at(F::PositionY), at(F::VelocityX), at(F::VelocityY),
                        at(F::RadialAcceleration), at(F::TangentialAcceleration), count, d.gravity.gravity,
                        dt);
    } else {
        turn(at(F::Angle), at(F::AnglePerSecond), at(F::Radius), at(F::RadiusPerSecond), count, dt);
        // sincosf has no vector form with the same results: one at a time,
        // and only for the live particles.
        const std::size_t live = std::min(first + count, store.size());
        if (live > first)
            placeOnCircles(at(F::PositionX), at(F::PositionY), at(F::Angle), at(F::Radius), live - first);
    }
    fade(at(F::ColorR), at(F::ColorG), at(F::ColorB), at(F::ColorA), at(F::ColorRPerSecond),
         at(F::ColorGPerSecond), at(F::ColorBPerSecond), at(F::ColorAPerSecond), at(F::Size),
         at(F::SizePerSecond), at(F::Rotation), at(F::RotationPerSecond), count, dt);
}

void ageParticles(ParticleStore& store, float dt) {
    const std::size_t n = store.lanes();
    if (n == 0) return;
    const Expired expired = age(store.field(ParticleStore::TimeToLive), static_cast<std::uint32_t>(n),
                                static_cast<std::uint32_t>(store.size()), dt);
    if (expired.count > 0) store.removeExpired(kLifeEpsilon, expired.first, expired.count);
}

void advanceParticles(ParticleStore& store, const ParticleDescription& d, float dt) {
    // Everyone moves, then ages, then the dead go (a dead particle's place is
    // taken by the last one, which is checked in its turn). A particle's
    // motion depends on nothing else, so the survivors, their order and their
    // values are those of one pass that aged, removed and moved as it went;
    // moving first means the removal finds the fields it moves in the cache.
    if (store.empty()) return;
    moveParticles(store, d, dt, 0, store.lanes());
    ageParticles(store, dt);
}

}  // namespace zen
