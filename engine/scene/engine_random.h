#pragma once
// The engine's own pseudo-random generator (PCG32). Effects draw from it
// instead of the C library's generators, which belong to the game; seeded
// with a fixed value, so runs are reproducible. Director::reset() reseeds it.

#include <cstdint>

namespace zen {

class EngineRandom {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed'2d'e9'0001ULL;

    explicit EngineRandom(std::uint64_t seed = kDefaultSeed) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t next();
    // Uniform in [low, high], both included; low when high < low.
    int range(int low, int high);
    // Uniform in [0, 1).
    float unit();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// The generator effects use.
EngineRandom& engineRandom();

}  // namespace zen
