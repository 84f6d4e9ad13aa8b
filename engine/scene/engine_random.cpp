#include "engine/scene/engine_random.h"

#include "engine/base/vector_clones.h"

namespace zen {
namespace {

// k steps of state' = a·state + c are state·a^k + c·(1 + a + … + a^(k−1)),
// all modulo 2^64.
struct JumpTable {
    std::array<std::uint64_t, EngineRandom::kMaxBatch + 1> power{}, sum{};
};

constexpr JumpTable makeJumpTable(std::uint64_t a) {
    JumpTable t;
    t.power[0] = 1;
    t.sum[0] = 0;
    for (std::size_t k = 1; k < t.power.size(); ++k) {
        t.power[k] = t.power[k - 1] * a;
        t.sum[k] = t.sum[k - 1] * a + 1;
    }
    return t;
}

}  // namespace

constexpr JumpTable kJump = makeJumpTable(EngineRandom::kMultiplier);

// `runs` runs of draws, run r written from out[r·stride]: each draw of a run
// is reached from the run's base in one jump, so no draw waits on another and
// they go side by side; the next run starts `perRun` states on.
ZEN_INTEGER_VECTOR_CLONES std::uint64_t EngineRandom::runsAhead(std::uint64_t base,
                                                                const std::uint64_t* incrementSums,
                                                                float* out, std::size_t runs,
                                                                std::size_t perRun, std::size_t stride) {
    for (std::size_t r = 0; r < runs; ++r, out += stride) {
        for (std::size_t k = 0; k < stride; ++k)
            out[k] = toUnit(output(base * kJump.power[k] + incrementSums[k]));
        base = base * kJump.power[perRun] + incrementSums[perRun];
    }
    return base;
}

void EngineRandom::unitsStrided(float* out, std::size_t runs, std::size_t perRun, std::size_t stride) {
    if (stride > kMaxBatch || perRun > stride) {
        // Not a layout the jump table covers: one run at a time.
        for (std::size_t r = 0; r < runs; ++r) units(out + r * stride, perRun);
        return;
    }
    state_ = runsAhead(state_, incrementSums_.data(), out, runs, perRun, stride);
}

void EngineRandom::runStarts(std::uint64_t* states, float* firstUnits, std::size_t runs, std::size_t perRun) {
    for (std::size_t r = 0; r < runs; ++r) {
        states[r] = state_;
        firstUnits[r] = toUnit(output(state_));
        if (perRun <= kMaxBatch) {
            state_ = state_ * kJump.power[perRun] + incrementSums_[perRun];
        } else {
            for (std::size_t k = 0; k < perRun; ++k) next();
        }
    }
}

void EngineRandom::units(float* out, std::size_t count) {
    while (count > 0) {
        const std::size_t n = count < kMaxBatch ? count : kMaxBatch;
        state_ = runsAhead(state_, incrementSums_.data(), out, 1, n, n);
        out += n;
        count -= n;
    }
}

void EngineRandom::reseed(std::uint64_t seed) {
    // PCG32 initialisation: odd increment, two warm-up steps.
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    for (std::size_t k = 0; k < incrementSums_.size(); ++k) incrementSums_[k] = increment_ * kJump.sum[k];
    next();
    state_ += seed;
    next();
}

void EngineRandom::restore(const State& s) {
    state_ = s.state;
    increment_ = s.increment | 1u;
    for (std::size_t k = 0; k < incrementSums_.size(); ++k) incrementSums_[k] = increment_ * kJump.sum[k];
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
