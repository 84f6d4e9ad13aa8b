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

    // Inline: effects draw several numbers per particle, and a call each
    // would cost more than the generator itself.
    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + increment_;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Uniform in [low, high], both included; low when high < low.
    int range(int low, int high);
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8u) * (1.0f / 16777216.0f); }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// The generator effects use.
EngineRandom& engineRandom();

}  // namespace zen
