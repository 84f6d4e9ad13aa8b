#include "engine/particles/particle_spawn.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "engine/base/vector_clones.h"
#include "engine/particles/particle_description.h"
#include "engine/particles/particle_store.h"
#include "engine/scene/engine_random.h"

namespace zen {
namespace {

using F = ParticleStore::Field;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Particles emitted side by side; larger emissions go in several batches.
constexpr std::size_t kBatch = 16;
static_assert(kBatch % ParticleStore::kLanes == 0);
using Spreads = ParticleSpawner::Spreads;
constexpr std::size_t kMostDraws = ParticleSpawner::kMostDraws;
constexpr std::size_t kPaddedDraws = ParticleSpawner::kPaddedDraws;
static_assert(kPaddedDraws >= kMostDraws && kPaddedDraws % ParticleStore::kLanes == 0 &&
              kPaddedDraws <= EngineRandom::kMaxBatch);

// value ± variance, uniform, from a unit draw.
float spread(float value, float variance, float unit) {
    return value + variance * (unit * 2.0f - 1.0f);
}
// std::clamp(v, 0, 1) for every v (NaN and −0 included), written so that
// it maps onto the processor's max and min.
float clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

// How many numbers one particle draws, in this order: life, x, y, start
// r g b a, finish r g b a, start size, [finish size, unless it is "same as
// the start"], start and end rotation, angle, then three of the mode (speed,
// radial, tangential; or turn rate, start and end radius).
Spreads spreadsOf(const ParticleDescription& d) {
    Spreads s;
    std::size_t k = 0;
    const auto add = [&](float value, float variance) {
        s.value[k] = value;
        s.variance[k] = variance;
        ++k;
    };
    add(d.lifespan, d.lifespanVariance);
    add(0.0f, d.sourcePositionVariance.x);
    add(0.0f, d.sourcePositionVariance.y);
    add(d.startColor.r, d.startColorVariance.r);
    add(d.startColor.g, d.startColorVariance.g);
    add(d.startColor.b, d.startColorVariance.b);
    add(d.startColor.a, d.startColorVariance.a);
    add(d.finishColor.r, d.finishColorVariance.r);
    add(d.finishColor.g, d.finishColorVariance.g);
    add(d.finishColor.b, d.finishColorVariance.b);
    add(d.finishColor.a, d.finishColorVariance.a);
    add(d.startSize, d.startSizeVariance);
    s.hasFinishSize = d.finishSize >= 0.0f;
    if (s.hasFinishSize) add(d.finishSize, d.finishSizeVariance);
    add(d.rotationStart, d.rotationStartVariance);
    add(d.rotationEnd, d.rotationEndVariance);
    add(d.angle, d.angleVariance);
    s.gravity = d.mode == EmitterMode::Gravity;
    if (s.gravity) {
        add(d.gravity.speed, d.gravity.speedVariance);
        add(d.gravity.radialAcceleration, d.gravity.radialAccelerationVariance);
        add(d.gravity.tangentialAcceleration, d.gravity.tangentialAccelerationVariance);
    } else {
        add(d.radius.rotatePerSecond, d.radius.rotatePerSecondVariance);
        add(d.radius.maxRadius, d.radius.maxRadiusVariance);
        add(d.radius.minRadius, d.radius.minRadiusVariance);
    }
    s.draws = k;
    return s;
}

// A particle's draws, each spread over its value ± variance, and what its
// start state takes of them. Computed for all kPaddedDraws draws at once
// (vector code), whichever of them a field then takes.
struct alignas(32) SpreadDraws {
    float value[kPaddedDraws];
    float unit[kPaddedDraws];      // clamped to 0 … 1 (colours)
    float positive[kPaddedDraws];  // at least 0 (life, sizes)
};

// Particle i's draws are units[i·kPaddedDraws …], the last few of them
// scratch.
ZEN_VECTOR_CLONES void spreadAll(const Spreads& s, const float* __restrict units, std::size_t count,
                                 SpreadDraws* __restrict out) {
    for (std::size_t i = 0; i < count; ++i, units += kPaddedDraws) {
        SpreadDraws& d = out[i];
        for (std::size_t k = 0; k < kPaddedDraws; ++k) {
            const float v = spread(s.value[k], s.variance[k], units[k]);
            d.value[k] = v;
            d.unit[k] = clamp01(v);
            d.positive[k] = std::max(0.0f, v);
        }
    }
}

// Particle i of the store from its draws, each field the expression the
// description's meaning asks for, in the order the draws were taken.
void spawnOne(ParticleStore& particles, std::size_t i, const Spreads& s, const SpreadDraws& d, Vec2 origin) {
    using enum ParticleStore::Field;
    const auto set = [&](ParticleStore::Field f, float value) { particles.field(f)[i] = value; };
    // A particle that dies at once still shows its start state for a frame;
    // the per-second rates are what must stay finite.
    const float life = std::max(d.positive[0], kLifeEpsilon);
    set(TimeToLive, d.positive[0]);
    set(OriginX, origin.x);
    set(OriginY, origin.y);
    // Start r g b a are draws 3 … 6, finish r g b a 7 … 10. One value at a
    // time: a vector read of 7 … 10 would straddle two of the spreading's
    // vector writes, and wait for both to reach the cache.
    for (std::size_t c = 0; c < 4; ++c) {
        set(static_cast<ParticleStore::Field>(ColorR + c), d.unit[3 + c]);
        set(static_cast<ParticleStore::Field>(ColorRPerSecond + c), (d.unit[7 + c] - d.unit[3 + c]) / life);
    }
    const float size = d.positive[11];
    const float endSize = s.hasFinishSize ? d.positive[12] : size;
    set(Size, size);
    set(SizePerSecond, (endSize - size) / life);
    // Past the finish size, the draws of a file without one come one earlier.
    const float* late = d.value + (s.hasFinishSize ? 13 : 12);
    const float rotation = late[0];
    set(Rotation, rotation);
    set(RotationPerSecond, (late[1] - rotation) / life);
    const float angle = late[2] * kRadiansPerDegree;
    if (s.gravity) {
        const Vec2 velocity = onCircle(angle, late[3]);
        set(PositionX, d.value[1]);
        set(PositionY, d.value[2]);
        set(VelocityX, velocity.x);
        set(VelocityY, velocity.y);
        set(RadialAcceleration, late[4]);
        set(TangentialAcceleration, late[5]);
    } else {
        const float radius = late[4];
        const Vec2 position = onCircle(angle, radius);
        set(PositionX, position.x);
        set(PositionY, position.y);
        set(Angle, angle);
        set(AnglePerSecond, late[3] * kRadiansPerDegree);
        set(Radius, radius);
        set(RadiusPerSecond, (late[5] - radius) / life);
    }
}

void spawnBatch(ParticleStore& particles, const Spreads& s, std::size_t count, Vec2 origin,
                EngineRandom& random) {
    // Each particle's draws where the spreading reads them, on whole vectors.
    alignas(32) std::array<float, kBatch * kPaddedDraws> units;
    random.unitsStrided(units.data(), count, s.draws, kPaddedDraws);
    const std::size_t first = particles.append(count, count);
    std::array<SpreadDraws, kBatch> spread;
    spreadAll(s, units.data(), count, spread.data());
    for (std::size_t i = 0; i < count; ++i) {
        spawnOne(particles, first + i, s, spread[i], origin);
        particles.bornAt()[first + i] = ParticleStore::kWorkedOut;
    }
}

}  // namespace

ParticleSpawner::ParticleSpawner(const ParticleDescription& d) : spreads_(spreadsOf(d)) {}

void ParticleSpawner::spawnSeeds(ParticleStore& store, std::size_t count, Vec2 origin, EngineRandom& random,
                                 std::uint32_t step) const {
    const std::size_t first = store.append(count, count);
    float* timeToLive = store.field(F::TimeToLive) + first;
    float* originX = store.field(F::OriginX) + first;
    float* originY = store.field(F::OriginY) + first;
    std::uint64_t* seeds = store.seeds() + first;
    std::uint32_t* bornAt = store.bornAt() + first;
    std::array<float, kBatch> life;
    for (std::size_t done = 0; done < count; done += kBatch) {
        const std::size_t n = std::min(kBatch, count - done);
        random.runStarts(seeds + done, life.data(), n, spreads_.draws);
        // Draw 0 is the life: spawnOne's time to live, as spreadAll gives it.
        for (std::size_t i = 0; i < n; ++i)
            timeToLive[done + i] = std::max(0.0f, spread(spreads_.value[0], spreads_.variance[0], life[i]));
    }
    std::fill_n(originX, count, origin.x);
    std::fill_n(originY, count, origin.y);
    std::fill_n(bornAt, count, step);
}

void ParticleSpawner::spawnFromSeed(ParticleStore& store, std::size_t i, std::uint64_t increment) const {
    EngineRandom random;
    random.restore({store.seeds()[i], increment});
    alignas(32) std::array<float, kPaddedDraws> units;
    random.unitsStrided(units.data(), 1, spreads_.draws, kPaddedDraws);
    SpreadDraws spread;
    spreadAll(spreads_, units.data(), 1, &spread);
    const float timeToLive = store.field(F::TimeToLive)[i];
    spawnOne(store, i, spreads_, spread, {store.field(F::OriginX)[i], store.field(F::OriginY)[i]});
    store.field(F::TimeToLive)[i] = timeToLive;
    store.bornAt()[i] = ParticleStore::kWorkedOut;
}

void ParticleSpawner::spawn(ParticleStore& store, std::size_t count, Vec2 origin,
                            EngineRandom& random) const {
    for (std::size_t done = 0; done < count; done += kBatch)
        spawnBatch(store, spreads_, std::min(kBatch, count - done), origin, random);
}

}  // namespace zen
