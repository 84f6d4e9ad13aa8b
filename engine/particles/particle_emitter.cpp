#include "engine/particles/particle_emitter.h"

#include <math.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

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
    Draws(EngineRandom& random, std::size_t count) { random.units(units_.data(), count); }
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
    std::array<float, EngineRandom::kMaxBatch> units_;
    std::size_t next_ = 0;
};

// How many numbers one particle draws (see emit).
std::size_t drawsPerParticle(const ParticleDescription& d) {
    return d.finishSize < 0.0f ? 18 : 19;
}

}  // namespace

ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleDescription> description)
    : description_(description ? std::move(description) : std::make_shared<const ParticleDescription>()) {
    particles_.reserve(static_cast<std::size_t>(description_->maxParticles));
}

void ParticleEmitter::reset() {
    particles_.clear();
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
    const std::size_t room = capacity > particles_.size() ? capacity - particles_.size() : 0;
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
    for (std::size_t i = 0; i < count; ++i) {
        Draws rnd(random, draws);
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
        particles_.push_back(p);
    }
}

void ParticleEmitter::advance(float dt) {
    // Ageing and removal first, motion after: the particles that stay, their
    // order and every value are those of a single pass that moved each one
    // as it went, but each loop below is short and free of calls.
    // A dead particle's place is taken by the last one, which has not aged
    // yet and ages when the loop looks at that place again.
    std::size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= kLifeEpsilon) {
            if (i + 1 != particles_.size()) p = particles_.back();
            particles_.pop_back();
        } else {
            ++i;
        }
    }

    const ParticleDescription& d = *description_;
    if (d.mode == EmitterMode::Gravity) {
        const Vec2 gravity = d.gravity.gravity;
        for (Particle& p : particles_) {
            Vec2 acceleration = gravity;
            if (p.radialAcceleration != 0.0f || p.tangentialAcceleration != 0.0f) {
                // Radial and tangential directions are those of the particle
                // seen from the emitter; at the emitter itself there is none.
                Vec2 radial;
                const float distance = length(p.position);
                if (distance > 0.0f) radial = {p.position.x / distance, p.position.y / distance};
                const Vec2 tangential{-radial.y * p.tangentialAcceleration,
                                      radial.x * p.tangentialAcceleration};
                acceleration = {radial.x * p.radialAcceleration + tangential.x + gravity.x,
                                radial.y * p.radialAcceleration + tangential.y + gravity.y};
            }
            p.velocity = {p.velocity.x + acceleration.x * dt, p.velocity.y + acceleration.y * dt};
            p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
        }
    } else {
        for (Particle& p : particles_) {
            p.angle += p.anglePerSecond * dt;
            p.radius += p.radiusPerSecond * dt;
            p.position = onCircle(p.angle, p.radius);
        }
    }
    for (Particle& p : particles_) {
        p.color = {p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                   p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt};
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
    }
}

}  // namespace zen
