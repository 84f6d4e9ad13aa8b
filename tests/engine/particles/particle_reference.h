/*
 * Steps a list of particles through their lives: emit appends one with its start state and
 * per-second rates fixed at birth, and advance ages, moves and removes those already there. The
 * test calls advance first and then emit until the counts agree, so a newborn keeps its start
 * state until the next step. The order of the draws in emit is part of the result: swapping two of
 * them changes the particles even with the same seed. Nothing here limits the count; that is left
 * to the caller.
 */
#pragma once
// The simulation written the plain way, one particle at a time in an array
// of structs, with the emitter's arithmetic per particle: the oracle the
// emitter's vector code must match bit for bit.

#include <math.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_description.h"
#include "engine/scene/engine_random.h"

namespace zen::test {

class ReferenceParticles {
public:
    explicit ReferenceParticles(const ParticleDescription& d) : d_(d) {}

    // Refers to the live list: emit may reallocate it and advance reorders it, so references to
    // elements don't outlast either call.
    const std::vector<Particle>& particles() const { return particles_; }

    // Each live particle ages and moves; the dead go, the last taking their place.
    void advance(float dt) {
        // The index moves on only past a survivor, so a particle moved into a gap is aged in its
        // turn, exactly once. With dt 1 and lives 5, 1, 3, place 1 drops to 0, takes the 3 and
        // then ages it to 2.
        for (std::size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.timeToLive -= dt;
            if (p.timeToLive > kLifeEpsilon) {
                move(p, dt);
                ++i;
                continue;
            }
            p = particles_.back();
            particles_.pop_back();
        }
    }

    // One new particle at `origin`, its draws taken one by one.
    void emit(Vec2 origin, EngineRandom& r) {
        constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
        Particle p;
        p.origin = origin;
        // A variance above the lifespan can draw a negative life, which becomes 0: 0.3 with
        // variance 0.35 reaches down to -0.05. Such a particle is still appended.
        p.timeToLive = std::max(0.0f, spread(d_.lifespan, d_.lifespanVariance, r));
        // Only the divisor is raised, so the rates of a particle born dead don't divide by zero;
        // timeToLive stays as drawn.
        const float life = std::max(p.timeToLive, kLifeEpsilon);
        p.position.x = spread(0.0f, d_.sourcePositionVariance.x, r);
        p.position.y = spread(0.0f, d_.sourcePositionVariance.y, r);
        float* start[] = {&p.color.r, &p.color.g, &p.color.b, &p.color.a};
        const float startValue[] = {d_.startColor.r, d_.startColor.g, d_.startColor.b, d_.startColor.a};
        const float startVariance[] = {d_.startColorVariance.r, d_.startColorVariance.g,
                                       d_.startColorVariance.b, d_.startColorVariance.a};
        for (std::size_t c = 0; c < 4; ++c) *start[c] = clamp01(spread(startValue[c], startVariance[c], r));
        const float endValue[] = {d_.finishColor.r, d_.finishColor.g, d_.finishColor.b, d_.finishColor.a};
        const float endVariance[] = {d_.finishColorVariance.r, d_.finishColorVariance.g,
                                     d_.finishColorVariance.b, d_.finishColorVariance.a};
        float end[4];
        for (std::size_t c = 0; c < 4; ++c) end[c] = clamp01(spread(endValue[c], endVariance[c], r));
        // The ends are clamped at birth and the rate is linear: red from 1 to 0 over 2 s gives
        // -0.5 per second.
        p.colorPerSecond = {(end[0] - p.color.r) / life, (end[1] - p.color.g) / life,
                            (end[2] - p.color.b) / life, (end[3] - p.color.a) / life};
        p.size = std::max(0.0f, spread(d_.startSize, d_.startSizeVariance, r));
        // A negative finish size keeps the start size and skips the draw, so every later draw
        // moves up by one.
        const float endSize =
            d_.finishSize < 0.0f ? p.size : std::max(0.0f, spread(d_.finishSize, d_.finishSizeVariance, r));
        p.sizePerSecond = (endSize - p.size) / life;
        p.rotation = spread(d_.rotationStart, d_.rotationStartVariance, r);
        p.rotationPerSecond = (spread(d_.rotationEnd, d_.rotationEndVariance, r) - p.rotation) / life;
        const float angle = spread(d_.angle, d_.angleVariance, r) * kRadians;
        if (d_.mode == EmitterMode::Gravity) {
            p.velocity = circle(angle, spread(d_.gravity.speed, d_.gravity.speedVariance, r));
            p.radialAcceleration =
                spread(d_.gravity.radialAcceleration, d_.gravity.radialAccelerationVariance, r);
            p.tangentialAcceleration =
                spread(d_.gravity.tangentialAcceleration, d_.gravity.tangentialAccelerationVariance, r);
        } else {
            p.angle = angle;
            p.anglePerSecond =
                spread(d_.radius.rotatePerSecond, d_.radius.rotatePerSecondVariance, r) * kRadians;
            p.radius = spread(d_.radius.maxRadius, d_.radius.maxRadiusVariance, r);
            p.radiusPerSecond =
                (spread(d_.radius.minRadius, d_.radius.minRadiusVariance, r) - p.radius) / life;
            // Replaces the source position, whose two draws have been used all the same.
            p.position = circle(angle, p.radius);
        }
        particles_.push_back(p);
    }

private:
    // A unit() of 0 gives value - variance and 0.5 gives value. The draw is taken even when the
    // variance is 0, which keeps the sequence independent of it.
    static float spread(float value, float variance, EngineRandom& random) {
        return value + variance * (random.unit() * 2.0f - 1.0f);
    }
    static float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static Vec2 circle(float angle, float radius) {
        float s = 0, c = 0;
        ::sincosf(angle, &s, &c);
        return {c * radius, s * radius};
    }

    // Gravity mode accumulates velocity and position, while radius mode recomputes the position
    // from angle and radius each step.
    void move(Particle& p, float dt) const {
        if (d_.mode == EmitterMode::Gravity) {
            Vec2 acceleration = d_.gravity.gravity;
            if (p.radialAcceleration != 0.0f || p.tangentialAcceleration != 0.0f) {
                Vec2 radial;
                // Squared in double and rounded to float once: a coordinate of 1e20 would overflow
                // a float square, and rounding elsewhere could change the last bit.
                const auto x = static_cast<double>(p.position.x), y = static_cast<double>(p.position.y);
                const auto distance = static_cast<float>(std::sqrt(x * x + y * y));
                // At distance 0 there is no direction, and 0/0 would put a NaN into the velocity.
                if (distance > 0.0f) radial = {p.position.x / distance, p.position.y / distance};
                // The radial direction turned a quarter counter-clockwise: (1, 0) with
                // acceleration 60 gives (0, 60).
                const Vec2 tangential{-radial.y * p.tangentialAcceleration,
                                      radial.x * p.tangentialAcceleration};
                acceleration = {radial.x * p.radialAcceleration + tangential.x + acceleration.x,
                                radial.y * p.radialAcceleration + tangential.y + acceleration.y};
            }
            // The position uses the velocity just updated. From rest, with acceleration 10 and dt
            // 0.1, the first step gives velocity 1 and moves 0.1; the other order would not move
            // at all.
            p.velocity = {p.velocity.x + acceleration.x * dt, p.velocity.y + acceleration.y * dt};
            p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
        } else {
            p.angle += p.anglePerSecond * dt;
            p.radius += p.radiusPerSecond * dt;
            p.position = circle(p.angle, p.radius);
        }
        p.color = {p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                   p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt};
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
    }

    ParticleDescription d_;
    // Order matters, as the test compares place by place.
    std::vector<Particle> particles_;
};

}  // namespace zen::test
