/*
 * Checks shared handles and the autorelease pool with a probe that counts its live instances in an
 * integer owned by the test, so destruction shows without touching a dead object.
 */
#include "engine/base/object.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"

namespace {

struct Probe : zen::Object {
    explicit Probe(int* alive) : alive_(alive) { ++*alive_; }
    ~Probe() override { --*alive_; }
    int* alive_;
};

TEST(Object, HandleSharesAndReleases) {
    int alive = 0;
    {
        auto a = zen::make<Probe>(&alive);
        EXPECT_EQ(a->referenceCount(), 1u);
        zen::Ref<Probe> b = a;
        EXPECT_EQ(a->referenceCount(), 2u);
        a.reset();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Object, AutoreleasedObjectLivesUntilDrain) {
    int alive = 0;
    auto* raw = zen::autoreleased<Probe>(&alive);
    // The handle adds a second reference. Draining gives up the pool's own, which leaves a count
    // of 1 and keeps raw usable until held is reset.
    zen::Ref<Probe> held(raw);
    zen::AutoreleasePool::current().drain();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(raw->referenceCount(), 1u);
    held.reset();
    EXPECT_EQ(alive, 0);
}

}  // namespace
