#pragma once
// One step of an emitter's live particles: ageing and removal, then motion.

#include "engine/particles/particle_description.h"

namespace zen {

class ParticleStore;

// Every particle ages by dt; those whose life is over (within kLifeEpsilon)
// are removed, a removed particle's place taken by the last one; the rest
// move and change colour, size and rotation.
void advanceParticles(ParticleStore& store, const ParticleDescription& d, float dt);

}  // namespace zen
