#pragma once
// One step of an emitter's live particles: motion, then ageing and removal.

#include <cstddef>

#include "engine/particles/particle_description.h"

namespace zen {

class ParticleStore;

// One step of an emitter's live particles: every particle moves and changes
// colour, size and rotation, then ages; those whose life is over (within
// kLifeEpsilon) are removed, a removed particle's place taken by the last
// one.
void advanceParticles(ParticleStore& store, const ParticleDescription& d, float dt);

// The two halves of that step, for an emitter that works its particles out
// only when they are read: the ageing and removal alone (which is all that
// decides how many live, and so what is emitted), and the rest, for
// particles [first, first + count) — whole lanes from 0, or one particle.
// Each particle's values come out the same bit for bit either way.
void ageParticles(ParticleStore& store, float dt);
void moveParticles(ParticleStore& store, const ParticleDescription& d, float dt, std::size_t first,
                   std::size_t count);

}  // namespace zen
