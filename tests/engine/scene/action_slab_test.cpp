#include "engine/scene/action_slab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zen {
namespace {

struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char mark;
};

bool intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.p[i] != b.mark) return false;
    return true;
}

// Blocks of every size, freed and reused in a mixed order, never overlap and
// stay aligned for any action member.
TEST(ActionSlabTest, BlocksNeverOverlapAcrossSizesAndReuse) {
    std::vector<Block> live;
    unsigned char mark = 1;
    auto take = [&](std::size_t size) {
        auto* p = static_cast<unsigned char*>(action_slab::allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
        std::memset(p, mark, size);
        live.push_back({p, size, mark});
        mark = static_cast<unsigned char>(mark % 250 + 1);
    };
    // Enough rounds to run through several slabs.
    for (int round = 0; round < 40; ++round) {
        for (std::size_t size = 1; size <= 300; size += 7) take(size);
        // Free every other block, then allocate other sizes into the holes.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 2 == 0) {
                ASSERT_TRUE(intact(live[i])) << live[i].size;
                action_slab::deallocate(live[i].p, live[i].size);
            } else {
                kept.push_back(live[i]);
            }
        }
        live.swap(kept);
        for (std::size_t size = 300; size >= 5; size -= 11) take(size);
    }
    for (const Block& b : live) {
        EXPECT_TRUE(intact(b)) << b.size;
        action_slab::deallocate(b.p, b.size);
    }
}

}  // namespace
}  // namespace zen
