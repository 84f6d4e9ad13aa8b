// The emitter's vector code against the plain one-particle-at-a-time
// simulation (bit for bit, step after step), and the store's removal order.

#include "engine/particles/particle_store.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/engine_random.h"
#include "tests/engine/particles/particle_reference.h"

namespace zen {
namespace {

// Every field the same bits (0 and −0 differ, a NaN equals itself).
bool sameBits(const Particle& a, const Particle& b) {
    using Bits = std::array<std::uint32_t, sizeof(Particle) / sizeof(std::uint32_t)>;
    static_assert(sizeof(Bits) == sizeof(Particle));
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

ParticleDescription lively(EmitterMode mode) {
    ParticleDescription d;
    d.mode = mode;
    d.maxParticles = 120;
    d.lifespan = 0.5f;
    d.lifespanVariance = 0.3f;
    d.angleVariance = 180.0f;
    d.sourcePositionVariance = {6, 3};
    d.startColorVariance = {0.3f, 0.3f, 0.3f, 0.2f};
    d.finishColor = {0.2f, 0.4f, 1.0f, 0.0f};
    d.finishColorVariance = {0.1f, 0.1f, 0.1f, 0.1f};
    d.startSizeVariance = 6.0f;
    d.finishSize = 2.0f;
    d.finishSizeVariance = 3.0f;
    d.rotationStartVariance = 45.0f;
    d.rotationEnd = 270.0f;
    d.gravity.gravity = {3, -40};
    d.gravity.speed = 90.0f;
    d.gravity.speedVariance = 60.0f;
    d.gravity.radialAcceleration = -30.0f;
    d.gravity.radialAccelerationVariance = 30.0f;  // some exactly 0
    d.gravity.tangentialAcceleration = 10.0f;
    d.gravity.tangentialAccelerationVariance = 10.0f;
    d.radius.maxRadius = 30.0f;
    d.radius.maxRadiusVariance = 10.0f;
    d.radius.minRadius = 5.0f;
    d.radius.rotatePerSecond = 120.0f;
    d.radius.rotatePerSecondVariance = 60.0f;
    return d;
}

struct Case {
    std::string name;
    ParticleDescription description;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    out.push_back({"gravity", lively(EmitterMode::Gravity)});
    out.push_back({"radius", lively(EmitterMode::Radius)});
    ParticleDescription same = lively(EmitterMode::Gravity);
    same.finishSize = -1.0f;  // one draw fewer per particle
    out.push_back({"no finish size", same});
    ParticleDescription still = lively(EmitterMode::Gravity);
    still.sourcePositionVariance = {};  // born at the emitter: no radial direction
    still.gravity.speed = 0.0f;
    still.gravity.speedVariance = 0.0f;
    out.push_back({"born at the emitter", still});
    ParticleDescription falling = lively(EmitterMode::Gravity);
    falling.gravity.radialAcceleration = falling.gravity.radialAccelerationVariance = 0.0f;
    falling.gravity.tangentialAcceleration = falling.gravity.tangentialAccelerationVariance = 0.0f;
    out.push_back({"gravity alone", falling});
    ParticleDescription burst = lively(EmitterMode::Radius);
    burst.maxParticles = 400;
    burst.lifespan = 0.3f;           // ~44 a step: several batches of draws per step
    burst.lifespanVariance = 0.35f;  // and some born dead
    burst.finishSize = -1.0f;
    out.push_back({"burst", burst});
    return out;
}

// Steps the emitter beside the reference, reading its particles every
// `readEvery` steps (and after the last): whatever was left unread is worked
// out then, and must match step for step, draw for draw.
void expectSameAsOneAtATime(const Case& c, int steps, int readEvery) {
    ParticleEmitter emitter(std::make_shared<const ParticleDescription>(c.description));
    test::ReferenceParticles reference(c.description);
    EngineRandom vectorRandom(77), plainRandom(77);
    const std::string where = c.name + ", read every " + std::to_string(readEvery);
    for (int step = 0; step < steps; ++step) {
        const float dt = step % 5 == 2 ? 1.0f / 60.0f : 1.0f / 30.0f;
        const Vec2 origin{100.0f + static_cast<float>(step % 200), 50.0f};
        emitter.update(dt, origin, vectorRandom);
        reference.advance(dt);
        while (reference.particles().size() < emitter.particleCount()) reference.emit(origin, plainRandom);
        ASSERT_EQ(emitter.particleCount(), reference.particles().size()) << where << ", step " << step;
        if ((step + 1) % readEvery != 0 && step + 1 != steps) continue;
        const std::vector<Particle>& got = emitter.particles();
        const std::vector<Particle>& want = reference.particles();
        ASSERT_EQ(got.size(), want.size()) << where << ", step " << step;
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_TRUE(sameBits(got[i], want[i])) << where << ", step " << step << ", particle " << i;
    }
    EXPECT_GT(emitter.particleCount(), 0u) << where;
    EXPECT_EQ(vectorRandom.next(), plainRandom.next()) << where << ": the same number of draws";
}

TEST(ParticleEmitterVectorCode, MatchesTheOneParticleAtATimeSimulationBitForBit) {
    // Read every step (a drawn system), now and then (a system shown again
    // after a while), and never until the end.
    for (const Case& c : cases())
        for (const int readEvery : {1, 7, 90}) expectSameAsOneAtATime(c, 90, readEvery);
}

TEST(ParticleEmitterVectorCode, LongUnreadStretchesAreWorkedOutTheSame) {
    // Long lives, read rarely: more steps unread than the emitter keeps, with
    // particles from before a read still alive through the next stretch.
    ParticleDescription d = lively(EmitterMode::Gravity);
    d.maxParticles = 40;
    d.lifespan = 50.0f;
    d.lifespanVariance = 45.0f;
    d.gravity.gravity = {0.1f, -0.2f};
    ParticleDescription r = lively(EmitterMode::Radius);
    r.maxParticles = 30;
    r.lifespan = 40.0f;
    r.lifespanVariance = 35.0f;
    for (const Case& c : {Case{"long gravity", d}, Case{"long radius", r}})
        for (const int readEvery : {1500, 2600}) expectSameAsOneAtATime(c, 2600, readEvery);
}

TEST(ParticleEmitterVectorCode, SeedsOfTwoGeneratorsAreWorkedOutFromTheirOwn) {
    // Unread throughout: the particles emitted from the first generator are
    // still alive when the second takes over.
    const ParticleDescription d = lively(EmitterMode::Gravity);
    ParticleEmitter emitter(std::make_shared<const ParticleDescription>(d));
    test::ReferenceParticles reference(d);
    EngineRandom first(5), second(9), plainFirst(5), plainSecond(9);
    for (int step = 0; step < 40; ++step) {
        const bool early = step < 20;
        emitter.update(1.0f / 30.0f, {10, 20}, early ? first : second);
        reference.advance(1.0f / 30.0f);
        while (reference.particles().size() < emitter.particleCount())
            reference.emit({10, 20}, early ? plainFirst : plainSecond);
    }
    const std::vector<Particle>& got = emitter.particles();
    const std::vector<Particle>& want = reference.particles();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(sameBits(got[i], want[i])) << "particle " << i;
}

Particle numbered(float n) {
    Particle p;
    p.position = {n, -n};
    p.origin = {n + 0.5f, 0};
    p.color = {n, n, n, n};
    p.size = n;
    p.timeToLive = n;
    p.velocity = {2 * n, 3 * n};
    p.angle = 4 * n;  // not a gravity field: reads back as zero
    return p;
}

TEST(ParticleStore, RemovalGivesTheLastParticleTheDeadOnesPlaceAndChecksItInItsTurn) {
    // Lives: index 1 and the last two are dead; the last one moves into
    // place 1, is dead too and is replaced in turn.
    ParticleStore store(EmitterMode::Gravity);
    const std::vector<float> lives{5, 0, 6, 7, 0, 0};
    for (std::size_t i = 0; i < lives.size(); ++i) {
        Particle p = numbered(static_cast<float>(i + 1));
        p.timeToLive = lives[i];
        store.push(p);
    }
    store.removeExpired(kLifeEpsilon, 1, 3);
    ASSERT_EQ(store.size(), 3u);
    // Place 1 is taken by the last (dead), then by the one before (dead), then by 4.
    const std::vector<float> expected{1, 4, 3};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Particle want = numbered(expected[i]);
        want.timeToLive = lives[static_cast<std::size_t>(expected[i]) - 1];
        want.angle = 0;
        EXPECT_TRUE(sameBits(store.at(i), want)) << "place " << i;
    }
    EXPECT_EQ(store.lanes() % ParticleStore::kLanes, 0u);
}

TEST(ParticleStore, GrowingKeepsEveryParticle) {
    ParticleStore store(EmitterMode::Radius);
    store.reserve(3);
    for (int i = 0; i < 100; ++i) {
        Particle p = numbered(static_cast<float>(i));
        p.velocity = {};  // gravity fields are not kept in radius mode
        store.push(p);
    }
    ASSERT_EQ(store.size(), 100u);
    for (std::size_t i = 0; i < store.size(); ++i) {
        Particle want = numbered(static_cast<float>(i));
        want.velocity = {};
        EXPECT_TRUE(sameBits(store.at(i), want)) << "particle " << i;
    }
}

}  // namespace
}  // namespace zen
