#include "engine/particles/particle_system.h"

#include <cstdlib>
#include <cstring>

#include "engine/scene/engine_random.h"
#include "tests/engine/particles/particle_fixture.h"

namespace zen {
namespace {

using test::kDt;
using test::ParticleTest;

class ParticleSystemTest : public ParticleTest {};

TEST_F(ParticleSystemTest, EmitsFrameExactlyAtMaxParticlesOverLifespan) {
    struct Case {
        int maxParticles;
        float lifespan;
        int frames;
        std::size_t expected;
    };
    const Case cases[] = {
        {30, 1.0f, 10, 10},  // 30/s: one per frame
        {30, 1.0f, 45, 30},  // full: one dies, one is born each frame
        {48, 0.35f, 7, 32},  // 137.1/s: floor(7 × 4.571), none dead yet
        {5, 1.0f, 60, 5},    // 5/s: one every sixth frame, kept at five
        {10, 0.0f, 10, 0},   // no life: no rate
        {0, 1.0f, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.maxParticles << " over " << c.lifespan << " s, " << c.frames << " frames");
        SetUp();
        ParticleSystem* s = add(plain(c.maxParticles, c.lifespan));
        step(c.frames);
        EXPECT_EQ(s->particleCount(), c.expected);
        EXPECT_TRUE(s->isActive());
        TearDown();
    }
}

TEST_F(ParticleSystemTest, SimulatesOnlyWhileRunningAndUnpaused) {
    ParticleSystem* s = ParticleSystem::createWithDescription(plain(30, 1.0f));
    const Ref<ParticleSystem> keep(s);
    step(3);
    EXPECT_EQ(s->particleCount(), 0u);  // not in the running scene yet

    scene->addChild(s);
    step(3);
    EXPECT_EQ(s->particleCount(), 3u);
    s->pause();
    step(3);
    EXPECT_EQ(s->particleCount(), 3u);
    s->resume();
    s->removeFromParent(false);
    step(3);
    EXPECT_EQ(s->particleCount(), 3u);
    scene->addChild(s);
    step(1);
    EXPECT_EQ(s->particleCount(), 4u);  // back in the tree, updating again
}

TEST_F(ParticleSystemTest, DurationLimitsEmissionThenParticlesLiveOut) {
    // 30/s for 0.5 s: fifteen particles, the last emitted in frame 15, each
    // living 30 frames.
    ParticleSystem* s = add(plain(30, 1.0f, 0.5f));
    step(14);
    EXPECT_TRUE(s->isActive());
    step(1);
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->particleCount(), 15u);
    step(15);
    EXPECT_EQ(s->particleCount(), 15u);  // frame 30: the first one is still alive
    step(14);
    EXPECT_EQ(s->particleCount(), 1u);
    EXPECT_FALSE(s->isFinished());
    step(1);
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_TRUE(s->isFinished());
    EXPECT_EQ(s->parent(), scene);  // no auto-remove unless asked
}

TEST_F(ParticleSystemTest, ResetKillsParticlesAndStartsTheDurationAgain) {
    ParticleSystem* s = add(plain(30, 1.0f, 0.2f));
    step(10);
    ASSERT_FALSE(s->isActive());
    ASSERT_EQ(s->particleCount(), 6u);

    s->resetSystem();
    EXPECT_TRUE(s->isActive());
    EXPECT_EQ(s->particleCount(), 0u);
    step(6);
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->particleCount(), 6u);  // the same six frames of emission as the first time
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsLiveParticlesFinish) {
    ParticleSystem* s = add(plain(30, 1.0f));
    step(10);
    s->stopSystem();
    EXPECT_FALSE(s->isActive());
    step(1);
    EXPECT_EQ(s->particleCount(), 10u);
    // The youngest was emitted in frame 10 and dies in frame 40.
    step(28);
    EXPECT_EQ(s->particleCount(), 1u);
    step(1);
    EXPECT_TRUE(s->isFinished());
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheSystemOutInTheFrameItFinishes) {
    for (const bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        SetUp();
        // Three frames of one particle each, three frames of life: the last
        // dies in frame 6.
        ParticleSystem* s = add(plain(3, 0.1f, 0.1f));
        s->setAutoRemoveOnFinish(autoRemove);
        const Ref<ParticleSystem> keep(s);
        step(5);
        EXPECT_EQ(s->parent(), scene);
        step(1);
        EXPECT_TRUE(s->isFinished());
        EXPECT_EQ(s->parent(), autoRemove ? nullptr : scene);
        EXPECT_EQ(s->isUpdateScheduled(), !autoRemove);
        TearDown();
    }
}

// One particle per frame: the first one emitted stays first in the list
// while none dies.
TEST_F(ParticleSystemTest, GravityModeIntegratesVelocityThenPosition) {
    ParticleDescription d = plain(300, 10.0f);
    d.angle = 0.0f;
    d.gravity.speed = 60.0f;
    d.gravity.gravity = {0.0f, -30.0f};
    d.startColor = {1, 0, 0, 1};
    d.finishColor = {0, 0, 1, 0};
    d.startSize = 10.0f;
    d.finishSize = 30.0f;
    d.rotationEnd = 100.0f;
    ParticleSystem* s = add(d);
    s->setPosition(200, 100);
    step(1);  // emitted at the emitter, in its start state
    ASSERT_EQ(s->particleCount(), 1u);
    const Particle& p0 = s->particles()[0];
    EXPECT_EQ(p0.origin, Vec2(200, 100));
    EXPECT_EQ(p0.position, Vec2(0, 0));
    EXPECT_EQ(p0.size, 10.0f);

    step(150);  // 5 s, half its life
    const Particle& p = s->particles()[0];
    // Velocity first, then position: y = g·dt²·n(n+1)/2 after n steps.
    const float n = 150.0f;
    EXPECT_NEAR(p.position.x, 60.0f * kDt * n, 0.05f);
    EXPECT_NEAR(p.position.y, -30.0f * kDt * kDt * n * (n + 1) / 2, 0.05f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 20.0f, 1e-3f);
    EXPECT_NEAR(p.rotation, 50.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, GravityModeAccelerationsAreRelativeToTheEmitter) {
    // A particle sitting right of the emitter: radial pushes it further right,
    // tangential (counter-clockwise) up.
    ParticleDescription d = plain(300, 10.0f);
    d.angle = 0.0f;
    d.gravity.speed = 30.0f;
    d.gravity.radialAcceleration = 90.0f;
    d.gravity.tangentialAcceleration = 60.0f;
    ParticleSystem* s = add(d);
    step(3);
    const Particle& p = s->particles()[0];
    // Step 2 moved it to x = 1 with no acceleration (at the emitter there is
    // no direction); step 3 accelerates along +x and +y.
    EXPECT_NEAR(p.velocity.x, 30.0f + 90.0f * kDt, 1e-3f);
    EXPECT_NEAR(p.velocity.y, 60.0f * kDt, 1e-3f);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesFromMaxToMinRadius) {
    ParticleDescription d = plain(30, 1.0f);
    d.mode = EmitterMode::Radius;
    d.angle = 0.0f;
    d.radius.maxRadius = 10.0f;
    d.radius.minRadius = 40.0f;
    d.radius.rotatePerSecond = 180.0f;
    ParticleSystem* s = add(d);
    step(1);
    ASSERT_EQ(s->particleCount(), 1u);
    EXPECT_NEAR(s->particles()[0].position.x, 10.0f, 1e-4f);

    step(15);  // half its life: radius 25, a quarter turn
    const Particle& p = s->particles()[0];
    EXPECT_NEAR(p.radius, 25.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 25.0f, 1e-3f);
}

// Variance everywhere, so every random draw shows in the state.
ParticleDescription busy() {
    ParticleDescription d;
    d.maxParticles = 200;
    d.lifespan = 0.6f;
    d.lifespanVariance = 0.3f;
    d.angleVariance = 180.0f;
    d.gravity.speed = 80.0f;
    d.gravity.speedVariance = 40.0f;
    d.gravity.radialAccelerationVariance = 50.0f;
    d.gravity.tangentialAccelerationVariance = 50.0f;
    d.sourcePositionVariance = {10, 4};
    d.startColorVariance = {0.5f, 0.5f, 0.5f, 0.2f};
    d.startSizeVariance = 5.0f;
    d.finishSize = 2.0f;
    d.rotationEndVariance = 90.0f;
    return d;
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndLeavesTheGamesGeneratorAlone) {
    const auto run = [this](int frames) {
        SetUp();  // reseeds the engine's generator
        ParticleSystem* s = add(busy());
        step(frames);
        std::vector<Particle> out = s->particles();
        TearDown();
        return out;
    };
    srand48(7);
    const std::vector<Particle> a = run(20);
    const long next = lrand48();
    srand48(7);
    const std::vector<Particle> b = run(20);
    EXPECT_EQ(lrand48(), next);  // the particles drew nothing from it

    ASSERT_GT(a.size(), 50u);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Particle)), 0);

    SetUp();
    engineRandom().reseed(12345);
    ParticleSystem* other = add(busy());
    step(20);
    ASSERT_FALSE(other->particles().empty());
    EXPECT_NE(other->particles()[0].position, a[0].position);
}

}  // namespace
}  // namespace zen
