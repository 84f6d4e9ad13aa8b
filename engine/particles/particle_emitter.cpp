#include "engine/particles/particle_emitter.h"

#include <math.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/base/vector_clones.h"
#include "engine/scene/engine_random.h"

namespace zen {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr auto kLifeEpsilon = static_cast<float>(kParticleEpsilon);

// |v| as the C library's hypotf computes it (exactly, in double, rounded
// once), without the call and its overflow handling a float never needs.
float length(Vec2 v) {
    const double x = static_cast<double>(v.x), y = static_cast<double>(v.y);
    return static_cast<float>(std::sqrt(x * x + y * y));
}

// (cos a, sin a)·r in one library call.
Vec2 onCircle(float angle, float radius) {
    float s = 0, c = 0;
    ::sincosf(angle, &s, &c);
    return {c * radius, s * radius};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// value ± variance, uniform: unit draws taken in order from a batch.
class Draws {
public:
    explicit Draws(const float* units) : units_(units) {}
    float spread(float value, float variance) { return value + variance * (units_[next_++] * 2.0f - 1.0f); }
    // Drawn in r, g, b, a order; the order is part of what makes runs repeat.
    Color4F spreadColor(Color4F value, Color4F variance) {
        const float r = clamp01(spread(value.r, variance.r));
        const float g = clamp01(spread(value.g, variance.g));
        const float b = clamp01(spread(value.b, variance.b));
        const float a = clamp01(spread(value.a, variance.a));
        return {r, g, b, a};
    }

private:
    const float* units_;
    std::size_t next_ = 0;
};

// How many numbers one particle draws (see emit).
constexpr std::size_t kMostDrawsPerParticle = 19;
std::size_t drawsPerParticle(const ParticleDescription& d) {
    return d.finishSize < 0.0f ? 18 : kMostDrawsPerParticle;
}
// Particles whose draws are taken in one batch.
constexpr std::size_t kParticlesPerBatch = 16;

}  // namespace

ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleDescription> description)
    : description_(description ? std::move(description) : std::make_shared<const ParticleDescription>()),
      store_(description_->mode) {
    store_.reserve(static_cast<std::size_t>(description_->maxParticles));
}

void ParticleEmitter::reset() {
    store_.clear();
    gatheredStale_ = true;
    elapsed_ = 0.0;
    owed_ = 0.0;
    active_ = true;
}

std::size_t ParticleEmitter::schedule(float dt) {
    const ParticleDescription& d = *description_;
    const auto step = static_cast<double>(dt);
    double emitting = step;
    if (d.duration >= 0.0f) emitting = std::clamp(static_cast<double>(d.duration) - elapsed_, 0.0, step);
    owed_ += emitting * static_cast<double>(d.emissionRate());
    const auto capacity = static_cast<std::size_t>(d.maxParticles);
    const std::size_t room = capacity > store_.size() ? capacity - store_.size() : 0;
    const double due = std::floor(owed_ + kParticleEpsilon);
    const std::size_t count = due >= static_cast<double>(room) ? room : static_cast<std::size_t>(due);
    // What did not fit is dropped; only the fraction carries over.
    owed_ = std::max(0.0, owed_ - due);

    elapsed_ += step;
    if (d.duration >= 0.0f && elapsed_ + kParticleEpsilon >= static_cast<double>(d.duration)) active_ = false;
    return count;
}

void ParticleEmitter::emit(std::size_t count, Vec2 origin, EngineRandom& random) {
    const ParticleDescription& d = *description_;
    const std::size_t draws = drawsPerParticle(d);
    std::array<float, kParticlesPerBatch * kMostDrawsPerParticle> units;
    for (std::size_t i = 0; i < count; ++i) {
        // Particle after particle, each taking its draws in order: the same
        // numbers as one batch per particle.
        const std::size_t inBatch = i % kParticlesPerBatch;
        if (inBatch == 0) random.units(units.data(), std::min(kParticlesPerBatch, count - i) * draws);
        Draws rnd(units.data() + inBatch * draws);
        Particle p;
        p.origin = origin;
        p.timeToLive = std::max(0.0f, rnd.spread(d.lifespan, d.lifespanVariance));
        // A particle that dies at once still shows its start state for a frame;
        // the per-second rates are what must stay finite.
        const float life = std::max(p.timeToLive, kLifeEpsilon);
        p.position = {rnd.spread(0.0f, d.sourcePositionVariance.x),
                      rnd.spread(0.0f, d.sourcePositionVariance.y)};

        p.color = rnd.spreadColor(d.startColor, d.startColorVariance);
        const Color4F end = rnd.spreadColor(d.finishColor, d.finishColorVariance);
        p.colorPerSecond = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                            (end.b - p.color.b) / life, (end.a - p.color.a) / life};

        p.size = std::max(0.0f, rnd.spread(d.startSize, d.startSizeVariance));
        const float endSize =
            d.finishSize < 0.0f ? p.size : std::max(0.0f, rnd.spread(d.finishSize, d.finishSizeVariance));
        p.sizePerSecond = (endSize - p.size) / life;

        p.rotation = rnd.spread(d.rotationStart, d.rotationStartVariance);
        p.rotationPerSecond = (rnd.spread(d.rotationEnd, d.rotationEndVariance) - p.rotation) / life;

        const float angle = rnd.spread(d.angle, d.angleVariance) * kRadiansPerDegree;
        if (d.mode == EmitterMode::Gravity) {
            const GravityModeDescription& g = d.gravity;
            const float speed = rnd.spread(g.speed, g.speedVariance);
            p.velocity = onCircle(angle, speed);
            p.radialAcceleration = rnd.spread(g.radialAcceleration, g.radialAccelerationVariance);
            p.tangentialAcceleration = rnd.spread(g.tangentialAcceleration, g.tangentialAccelerationVariance);
        } else {
            const RadiusModeDescription& r = d.radius;
            p.angle = angle;
            p.anglePerSecond = rnd.spread(r.rotatePerSecond, r.rotatePerSecondVariance) * kRadiansPerDegree;
            p.radius = rnd.spread(r.maxRadius, r.maxRadiusVariance);
            p.radiusPerSecond = (rnd.spread(r.minRadius, r.minRadiusVariance) - p.radius) / life;
            p.position = onCircle(angle, p.radius);
        }
        store_.push(p);
    }
}

// The motion loops below work on whole fields; each particle's expressions are
// those of a loop over one particle at a time, so the results are the same
// bit for bit, however many particles the processor handles at once.

namespace {

ZEN_VECTOR_CLONES void age(float* __restrict timeToLive, std::size_t n, float dt) {
    for (std::size_t i = 0; i < n; ++i) timeToLive[i] -= dt;
}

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

ZEN_VECTOR_CLONES void changeLinearly(float* __restrict value, const float* __restrict perSecond,
                                      std::size_t n, float dt) {
    for (std::size_t i = 0; i < n; ++i) value[i] += perSecond[i] * dt;
}

ZEN_VECTOR_CLONES void changeSize(float* __restrict size, const float* __restrict perSecond, std::size_t n,
                                  float dt) {
    for (std::size_t i = 0; i < n; ++i) size[i] = std::max(0.0f, size[i] + perSecond[i] * dt);
}

}  // namespace

void ParticleEmitter::advance(float dt) {
    using F = ParticleStore::Field;
    ParticleStore& s = store_;
    // Everyone ages, then the dead go (a dead particle's place is taken by
    // the last one, which is checked in its turn): the survivors and their
    // order are those of one pass that aged and removed as it went.
    age(s.field(F::TimeToLive), s.size(), dt);
    for (std::size_t i = 0; i < s.size();) {
        if (s.field(F::TimeToLive)[i] <= kLifeEpsilon)
            s.removeSwap(i);
        else
            ++i;
    }

    const std::size_t n = s.size();
    if (n == 0) return;
    const ParticleDescription& d = *description_;
    if (d.mode == EmitterMode::Gravity) {
        moveGravity(s.field(F::PositionX), s.field(F::PositionY), s.field(F::VelocityX),
                    s.field(F::VelocityY), s.field(F::RadialAcceleration), s.field(F::TangentialAcceleration),
                    n, d.gravity.gravity, dt);
    } else {
        turn(s.field(F::Angle), s.field(F::AnglePerSecond), s.field(F::Radius), s.field(F::RadiusPerSecond),
             n, dt);
        placeOnCircles(s.field(F::PositionX), s.field(F::PositionY), s.field(F::Angle), s.field(F::Radius),
                       n);
    }
    for (std::size_t c = 0; c < 4; ++c) {
        const auto value = static_cast<F>(F::ColorR + c), rate = static_cast<F>(F::ColorRPerSecond + c);
        changeLinearly(s.field(value), s.field(rate), n, dt);
    }
    changeSize(s.field(F::Size), s.field(F::SizePerSecond), n, dt);
    changeLinearly(s.field(F::Rotation), s.field(F::RotationPerSecond), n, dt);
}

const std::vector<Particle>& ParticleEmitter::particles() const {
    if (gatheredStale_) {
        gathered_.clear();
        for (std::size_t i = 0; i < store_.size(); ++i) gathered_.push_back(store_.at(i));
        gatheredStale_ = false;
    }
    return gathered_;
}

}  // namespace zen
