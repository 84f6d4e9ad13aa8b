#pragma once
// Emission: new particles in their starting state, written straight into an
// emitter's store.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/base/geometry.h"

namespace zen {

class EngineRandom;
class ParticleStore;
struct ParticleDescription;

// Built once per description: its value ± variance pairs in the order a
// particle draws them, ready for the vector code.
class ParticleSpawner {
public:
    explicit ParticleSpawner(const ParticleDescription& d);

    // Appends `count` particles emitted at `origin` (see Particle::origin).
    // Each takes its draws from `random` in a fixed order, particle after
    // particle, so the same generator state gives the same particles.
    void spawn(ParticleStore& store, std::size_t count, Vec2 origin, EngineRandom& random) const;
    // The same particles, kept as their seeds (ParticleStore::bornAt()): only
    // the first draw of each is taken, for its time to live; the generator
    // moves on as spawn() moves it. `step` is their bornAt().
    void spawnSeeds(ParticleStore& store, std::size_t count, Vec2 origin, EngineRandom& random,
                    std::uint32_t step) const;
    // Particle i, kept as its seed, in its starting state: what spawn()
    // would have written, but for its time to live, which stays. `increment`
    // is that of the generator it was emitted from.
    void spawnFromSeed(ParticleStore& store, std::size_t i, std::uint64_t increment) const;

    // A particle's draws, padded to whole vectors.
    static constexpr std::size_t kMostDraws = 19, kPaddedDraws = 24;
    struct Spreads {
        std::array<float, kPaddedDraws> value{}, variance{};  // zero past the draws
        std::size_t draws = 0;
        bool hasFinishSize = false, gravity = true;
    };

private:
    Spreads spreads_;
};

}  // namespace zen
