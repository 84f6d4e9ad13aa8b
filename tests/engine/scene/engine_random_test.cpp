// The engine's generator: a batch of draws is the same numbers, in the same
// order, as drawing them one by one, and leaves the generator where the
// single draws would.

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

}  // namespace
}  // namespace zen
