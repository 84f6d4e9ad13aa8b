// Each benchmark fills an emitter to its steady state (maxParticles alive, a
// thirtieth of them replaced every step, as in the game at 30 frames per
// second) and then times one step. Items are live particles, so the report's
// items_per_second inverts to the cost of one particle per step.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/autorelease_pool.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draw_context.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/engine_random.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

zen::ParticleDescription busy(int maxParticles, zen::EmitterMode mode) {
    zen::ParticleDescription d;
    d.mode = mode;
    d.maxParticles = maxParticles;
    d.lifespan = 1.0f;
    d.lifespanVariance = 0.1f;
    d.angleVariance = 180.0f;
    d.sourcePositionVariance = {10, 10};
    d.startColorVariance = {0.2f, 0.2f, 0.2f, 0.0f};
    d.startSizeVariance = 4.0f;
    d.finishSize = 4.0f;
    d.rotationEnd = 180.0f;
    d.gravity.speed = 120.0f;
    d.gravity.speedVariance = 40.0f;
    d.gravity.gravity = {0, -50};
    d.gravity.radialAcceleration = -20.0f;
    d.gravity.tangentialAcceleration = 15.0f;
    d.radius.maxRadius = 10.0f;
    d.radius.minRadius = 120.0f;
    d.radius.rotatePerSecond = 90.0f;
    d.radius.rotatePerSecondVariance = 30.0f;
    return d;
}

// Watched, the particles are read after every step, as drawing reads them:
// each step is worked out in full. Unwatched (a hidden system, a headless
// run), they are never read: a step only ages them and keeps the new ones
// as seeds (particle_emitter.h).
void simulate(benchmark::State& state, zen::EmitterMode mode, bool watched) {
    const int count = static_cast<int>(state.range(0));
    zen::ParticleEmitter emitter(std::make_shared<const zen::ParticleDescription>(busy(count, mode)));
    zen::EngineRandom random;
    for (int i = 0; i < 60; ++i) {
        emitter.update(kDt, {400, 240}, random);
        if (watched) benchmark::DoNotOptimize(emitter.store().field(zen::ParticleStore::PositionX));
    }
    for (auto _ : state) {
        emitter.update(kDt, {400, 240}, random);
        // The arrays, not particles(): that gathers structs, which a step
        // does not.
        if (watched) benchmark::DoNotOptimize(emitter.store().field(zen::ParticleStore::PositionX));
        benchmark::ClobberMemory();
    }
    state.counters["live"] = static_cast<double>(emitter.particleCount());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(emitter.particleCount()));
}

void BM_SimulateGravity(benchmark::State& state) {
    simulate(state, zen::EmitterMode::Gravity, true);
}
void BM_SimulateRadius(benchmark::State& state) {
    simulate(state, zen::EmitterMode::Radius, true);
}
void BM_SimulateGravityUnwatched(benchmark::State& state) {
    simulate(state, zen::EmitterMode::Gravity, false);
}
void BM_SimulateRadiusUnwatched(benchmark::State& state) {
    simulate(state, zen::EmitterMode::Radius, false);
}

// The quads of one system into a draw list: what a frame costs on top of the
// simulation before any backend work.
void BM_DrawQuads(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zen::ParticleSystem* system =
        zen::ParticleSystem::createWithDescription(busy(count, zen::EmitterMode::Gravity));
    const zen::Ref<zen::ParticleSystem> keep(system);
    zen::AutoreleasePool::current().drain();
    system->setPositionType(zen::ParticlePositionType::Relative);
    // update() is what the scheduler calls; no scene is needed to drive it.
    for (int i = 0; i < 60; ++i) system->update(kDt);
    zen::NullRenderer renderer;
    zen::DrawList list;
    zen::DrawContext context(renderer, list);
    const zen::Affine world = zen::Affine::translation(400, 240);
    for (auto _ : state) {
        list.clear();
        system->draw(context, world);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["live"] = static_cast<double>(system->particleCount());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(system->particleCount()));
}

}  // namespace

BENCHMARK(BM_SimulateGravity)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SimulateRadius)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SimulateGravityUnwatched)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SimulateRadiusUnwatched)->Arg(1000)->Arg(10000);
BENCHMARK(BM_DrawQuads)->Arg(1000)->Arg(10000);
