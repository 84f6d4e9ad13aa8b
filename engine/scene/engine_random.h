#pragma once
// The engine's own pseudo-random generator (PCG32). Effects draw from it
// instead of the C library's generators, which belong to the game; seeded
// with a fixed value, so runs are reproducible. Director::reset() reseeds it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zen {

class EngineRandom {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed'2d'e9'0001ULL;
    // PCG32's: state' = state·kMultiplier + increment.
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

    explicit EngineRandom(std::uint64_t seed = kDefaultSeed) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // The whole of the generator's state, to continue a sequence elsewhere
    // (a replayed round starts where the recorded one did).
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 1;
    };
    State state() const { return {state_, increment_}; }
    // The increment of a PCG32 stream is odd; an even one is made odd.
    void restore(const State& s);

    // Inline: effects draw several numbers per particle, and a call each
    // would cost more than the generator itself.
    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * kMultiplier + increment_;
        return output(old);
    }
    // Uniform in [low, high], both included; low when high < low.
    int range(int low, int high);
    // Uniform in [0, 1).
    float unit() { return toUnit(next()); }
    // The next `count` unit() values, exactly as that many unit() calls
    // would give them, but computed side by side, kMaxBatch at a time: each
    // state is reached from the current one in a single step, so the draws
    // do not wait on one another.
    static constexpr std::size_t kMaxBatch = 64;
    void units(float* out, std::size_t count);
    // runs·perRun unit() values, exactly as units() gives them, in runs of
    // `perRun`, run r written from out[r·stride] on. The
    // stride − perRun values after each run are scratch: every run is
    // computed and written as a whole `stride` (at most kMaxBatch), so that
    // whoever reads it a whole vector at a time reads what was just written
    // the same way (a read across two writes waits for both to land).
    void unitsStrided(float* out, std::size_t runs, std::size_t perRun, std::size_t stride);
    // Where each of `runs` runs of `perRun` draws starts, as unitsStrided
    // would take them: the state before the run's first draw (restore() it,
    // with this generator's increment, to draw the run later) and that first
    // unit() value. The generator moves past all runs·perRun draws.
    void runStarts(std::uint64_t* states, float* firstUnits, std::size_t runs, std::size_t perRun);

private:
    static std::uint64_t runsAhead(std::uint64_t base, const std::uint64_t* incrementSums, float* out,
                                   std::size_t runs, std::size_t perRun, std::size_t stride);
    static std::uint32_t output(std::uint64_t old) {
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    static float toUnit(std::uint32_t bits) { return static_cast<float>(bits >> 8u) * (1.0f / 16777216.0f); }

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
    // increment·(1 + a + … + a^(k−1)) for k = 0 … kMaxBatch: what the
    // increment adds over k steps.
    std::array<std::uint64_t, kMaxBatch + 1> incrementSums_{};
};

// The generator effects use.
EngineRandom& engineRandom();

}  // namespace zen
