// The engine's generator: a batch of draws (whole, or in strided runs) is the
// same numbers, in the same order, as drawing them one by one, and leaves the
// generator where the single draws would.

#include "engine/scene/engine_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace zen {
namespace {

TEST(EngineRandom, ABatchOfUnitsIsTheSameAsSingleDrawsAndLeavesTheSameState) {
    for (const std::uint64_t seed : {EngineRandom::kDefaultSeed, std::uint64_t{0}, std::uint64_t{12345}}) {
        for (const std::size_t count :
             {std::size_t{0}, std::size_t{1}, std::size_t{19}, EngineRandom::kMaxBatch,
              EngineRandom::kMaxBatch + 1, 3 * EngineRandom::kMaxBatch + 5}) {
            EngineRandom single(seed), batched(seed);
            single.next();  // not from the start of the sequence
            batched.next();
            std::vector<float> expected(count), got(count);
            for (float& u : expected) u = single.unit();
            batched.units(got.data(), count);
            EXPECT_EQ(got, expected) << "seed " << seed << ", " << count << " draws";
            EXPECT_EQ(batched.next(), single.next()) << "seed " << seed << ", after " << count << " draws";
        }
    }
}

TEST(EngineRandom, StridedRunsAreTheSameDrawsInPlaceAndLeaveTheSameState) {
    struct Case {
        std::size_t runs, perRun, stride;
    };
    // A particle's 19 draws on 24, a run filling the stride, one run, and a
    // stride past the jump table (one run at a time).
    for (const Case c : {Case{16, 19, 24}, Case{3, 8, 8}, Case{1, 5, 64}, Case{4, 7, 70}, Case{0, 19, 24}}) {
        EngineRandom single(EngineRandom::kDefaultSeed), strided(EngineRandom::kDefaultSeed);
        std::vector<float> got(c.runs * c.stride + c.stride, -1.0f);
        strided.unitsStrided(got.data(), c.runs, c.perRun, c.stride);
        for (std::size_t r = 0; r < c.runs; ++r)
            for (std::size_t k = 0; k < c.perRun; ++k)
                ASSERT_EQ(got[r * c.stride + k], single.unit()) << "run " << r << ", draw " << k;
        EXPECT_EQ(strided.next(), single.next()) << c.runs << " runs of " << c.perRun;
    }
}

}  // namespace
}  // namespace zen
