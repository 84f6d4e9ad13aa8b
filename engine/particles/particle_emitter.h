#pragma once
// The simulation of one particle effect, without a node: emission, motion,
// ageing. ParticleSystem drives it once per frame; the benchmark drives it
// directly.
//
// A step of dt seconds, always in this order:
//   1. every live particle ages by dt and moves; those whose life is over go;
//   2. while active, new particles are emitted at emissionRate() for the part
//      of dt that lies within the duration; they appear in their starting
//      state and first move in the next step;
//   3. once the duration has passed, the emitter is no longer active.
// Steps are frame-exact despite float dt: an emission count within
// kParticleEpsilon of a whole number counts as reached (30 particles/s at dt
// 1/30 emit exactly one per step), and so does a life or a duration within
// kParticleEpsilon seconds of its end (a 1 s life at dt 1/30 lasts 30 steps).
// A full emitter (maxParticles alive) drops what it could not emit instead of
// bursting later.
//
// Every random draw comes from the generator passed in, in a fixed order, so
// the same generator state gives the same particles.
//
// Particles nobody looks at are not worked out. After a step that followed
// no read of the particles (a hidden system, a run without a window), each
// step only ages them (which decides how many live, and so what is emitted)
// and new particles are kept as their seeds: the generator state of their
// first draw, and their life. The first read (drawing, particles()) then
// works every particle out, its emission and each step since, to the same
// bits the steps would have given; the steps after a read go in full again.
// A system watched every frame therefore steps as ever, and one never read
// does a fraction of the work, with the same draws from the generator.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_description.h"
#include "engine/particles/particle_spawn.h"
#include "engine/particles/particle_store.h"

namespace zen {

class EngineRandom;

class ParticleEmitter {
public:
    explicit ParticleEmitter(std::shared_ptr<const ParticleDescription> description);

    const ParticleDescription& description() const { return *description_; }

    // One step; new particles get `origin` (see Particle::origin).
    void update(float dt, Vec2 origin, EngineRandom& random) {
        updateWith(
            dt, [origin] { return origin; }, random);
    }
    // The same, with the origin asked of `origin()` only in a step that
    // emits (finding a node's world position is not free).
    template <class OriginFn>
    void updateWith(float dt, OriginFn&& origin, EngineRandom& random) {
        if (!(dt > 0.0f)) return;
        gatheredStale_ = true;
        advance(dt);
        if (!active_) return;
        if (const std::size_t count = schedule(dt)) emit(count, origin(), random);
    }

    // Forgets every particle and starts emitting from the beginning of the
    // duration again.
    void reset();
    // Stops emitting; live particles finish their lives.
    void stop() { active_ = false; }
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && store_.empty(); }

    // The live particles, in no particular order: a dead particle's place is
    // taken by the last one. One array per field, for whoever reads them all
    // every frame (drawing). Works them out first (see above).
    const ParticleStore& store() const {
        workOut();
        read_ = true;
        return store_;
    }
    // The same particles one struct each, gathered when asked for after a
    // change (tests and tools; the reference stays valid until the next step).
    const std::vector<Particle>& particles() const;
    std::size_t particleCount() const { return store_.size(); }
    // Seconds of emission since the start or the last reset.
    double elapsed() const { return elapsed_; }

private:
    void advance(float dt);
    // Emission bookkeeping of a step (what is owed, the duration); returns
    // how many particles to emit now.
    std::size_t schedule(float dt);
    void emit(std::size_t count, Vec2 origin, EngineRandom& random);
    // Brings every particle's fields up to date: the seeds spawned, the
    // steps taken.
    void workOut() const;

    std::shared_ptr<const ParticleDescription> description_;
    ParticleSpawner spawner_;
    // The description's emission figures, kept beside the step's own state
    // (the rate is asked once: it divides).
    double emissionRate_;
    double duration_;
    std::size_t capacity_;
    // Mutable: reading the particles works them out.
    mutable ParticleStore store_;
    // The durations of the steps not yet taken in full, since the last
    // worked-out state (while the particles go unread).
    mutable std::vector<float> steps_;
    // Some particle is kept as its seed, or has steps_ to take.
    mutable bool behind_ = false;
    // The particles were read since the last step.
    mutable bool read_ = false;
    // The last step followed no read: new particles are kept as seeds.
    bool unread_ = false;
    // The increment of the generator the seeds come from.
    std::uint64_t increment_ = 0;
    mutable std::vector<Particle> gathered_;
    mutable bool gatheredStale_ = true;
    double elapsed_ = 0.0;
    double owed_ = 0.0;  // particles due but not yet emitted (fraction of one)
    bool active_ = true;
};

}  // namespace zen
