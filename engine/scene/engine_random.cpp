#include "engine/scene/engine_random.h"

namespace zen {

void EngineRandom::reseed(std::uint64_t seed) {
    // PCG32 initialisation: odd increment, two warm-up steps.
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    next();
    state_ += seed;
    next();
}

int EngineRandom::range(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1u;
    // Span fits 32 bits plus one; the modulo bias is below 2^-32 per draw for
    // the small ranges effects use.
    const std::uint64_t wide = (static_cast<std::uint64_t>(next()) << 32u) | next();
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(wide % span));
}

EngineRandom& engineRandom() {
    static EngineRandom generator;
    return generator;
}

}  // namespace zen
