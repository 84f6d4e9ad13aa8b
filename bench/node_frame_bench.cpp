// The per-frame cost of the scene graph: N nodes, each with a scheduled
// update and a forever-repeating move/scale/fade sequence, stepped through
// the director; next to it a flat structure-of-arrays loop doing the same
// arithmetic. Both report ns per node ("ns_per_node"). NodeTreeWithCallBack
// ends each cycle with a call-back, so that one leaf end in three goes
// through the action objects.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
// At kDt per step a leg takes 15 steps, so the three legs of a sequence repeat every 45 steps.
constexpr float kLeg = 0.5f;  // duration of each step of the sequence

// The update's "little arithmetic": a phase clock and a smoothed value.
struct Worker : zen::Node {
    // One subtraction is enough to wrap the phase: with speeds up to 1.6 a step adds at most about
    // 0.053. A phase of 0.98 at speed 1 goes to about 1.013 and wraps to 0.013.
    void update(float dt) override {
        phase += dt * speed;
        if (phase > 1.0f) phase -= 1.0f;
        smoothed = smoothed * 0.9f + phase * 0.1f;
    }
    float phase = 0.0f, speed = 1.0f, smoothed = 0.0f;
};

void setCounter(benchmark::State& state, std::int64_t nodes) {
    // The library multiplies the node count by the iterations, divides by the measured time and
    // then inverts, which leaves seconds per node. With 1000 nodes and 100 iterations in 0.01 s
    // that is 10 million nodes per second, or 100 ns each.
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runTree(benchmark::State& state, bool callBack) {
    const auto count = state.range(0);
    std::int64_t calls = 0;
    zen::Director& director = zen::Director::instance();
    director.reset();
    auto* scene = zen::autoreleased<zen::Scene>();
    director.runWithScene(scene);
    for (std::int64_t i = 0; i < count; ++i) {
        auto* w = zen::autoreleased<Worker>();
        w->speed = 1.0f + static_cast<float>(i % 7) * 0.1f;
        w->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        scene->addChild(w);
        w->scheduleUpdate();
        const float x = static_cast<float>((i * 37) % 800);
        zen::Sequence* cycle =
            callBack ? zen::Sequence::create(zen::MoveTo::create(kLeg, {x, 240.0f}),
                                             zen::ScaleTo::create(kLeg, 1.5f), zen::FadeTo::create(kLeg, 64),
                                             zen::CallFunc::create([&calls] { ++calls; }))
                     : zen::Sequence::create(zen::MoveTo::create(kLeg, {x, 240.0f}),
                                             zen::ScaleTo::create(kLeg, 1.5f), zen::FadeTo::create(kLeg, 64));
        w->runAction(zen::RepeatForever::create(cycle));
    }
    director.stepFrame(kDt);  // drains the creation pool
    for (auto _ : state) director.stepFrame(kDt);
    benchmark::DoNotOptimize(calls);
    setCounter(state, count);
    director.reset();
}

void NodeTree(benchmark::State& state) {
    runTree(state, false);
}

void NodeTreeWithCallBack(benchmark::State& state) {
    runTree(state, true);
}

// The same work without a tree: arrays per field, one loop.
struct Flat {
    // Every array starts at zero, which puts each element at the beginning of leg 0 with no time
    // elapsed. FlatLoop fills in the fields that need other starting values.
    explicit Flat(std::size_t n)
        : phase(n),
          speed(n),
          smoothed(n),
          x(n),
          y(n),
          fromX(n),
          fromY(n),
          toX(n),
          scale(n),
          fromScale(n),
          opacity(n),
          fromOpacity(n),
          elapsed(n),
          leg(n),
          dirty(n) {}
    std::vector<float> phase, speed, smoothed, x, y, fromX, fromY, toX, scale, fromScale;
    std::vector<std::uint8_t> opacity, fromOpacity;
    std::vector<double> elapsed;
    std::vector<std::uint8_t> leg, dirty;

    // Advances all elements by one step, first the worker arithmetic and then the current leg: 0
    // moves, 1 scales, 2 fades. The targets are fixed, so after the first full sequence both ends
    // of each interpolation are equal; the values stand still but the same arithmetic is still
    // done.
    void frame(float dt) {
        const std::size_t n = phase.size();
        for (std::size_t i = 0; i < n; ++i) {
            phase[i] += dt * speed[i];
            if (phase[i] > 1.0f) phase[i] -= 1.0f;
            smoothed[i] = smoothed[i] * 0.9f + phase[i] * 0.1f;
        }
        for (std::size_t i = 0; i < n; ++i) {
            elapsed[i] += static_cast<double>(dt);
            // The tolerance ends a leg even if rounding leaves the summed steps just short of 0.5
            // s. Setting t to exactly 1 then lands the value on its target instead of slightly
            // past or before it.
            const bool ends = elapsed[i] + 1e-6 >= static_cast<double>(kLeg);
            const float t = ends ? 1.0f : static_cast<float>(elapsed[i] / static_cast<double>(kLeg));
            switch (leg[i]) {
                case 0:
                    x[i] = fromX[i] + (toX[i] - fromX[i]) * t;
                    y[i] = fromY[i] + (240.0f - fromY[i]) * t;
                    break;
                case 1:
                    scale[i] = fromScale[i] + (1.5f - fromScale[i]) * t;
                    break;
                default: {
                    const float from = fromOpacity[i];
                    // Both ends are in 0..255, so adding 0.5 rounds (and stays
                    // as cheap as the engine's own fade).
                    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
                    opacity[i] = static_cast<std::uint8_t>(from + (64.0f - from) * t + 0.5f);
                    break;
                }
            }
            dirty[i] = 1;
            if (ends) {
                // Subtracting the leg's length, rather than setting zero, carries any excess time
                // into the next leg, so the error does not build up from leg to leg.
                elapsed[i] -= static_cast<double>(kLeg);
                leg[i] = static_cast<std::uint8_t>((leg[i] + 1) % 3);
                // All start values are refreshed whichever leg has ended, so the next one begins
                // from what has been reached. Without this a later move would jump back to the
                // original position.
                fromX[i] = x[i];
                fromY[i] = y[i];
                fromScale[i] = scale[i];
                fromOpacity[i] = opacity[i];
            }
        }
    }
};

void FlatLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Flat flat(count);
    for (std::size_t i = 0; i < count; ++i) {
        flat.speed[i] = 1.0f + static_cast<float>(i % 7) * 0.1f;
        flat.x[i] = flat.fromX[i] = static_cast<float>(i % 800);
        flat.y[i] = flat.fromY[i] = static_cast<float>(i % 480);
        flat.toX[i] = static_cast<float>((i * 37) % 800);
        flat.scale[i] = flat.fromScale[i] = 1.0f;
        flat.opacity[i] = flat.fromOpacity[i] = 255;
    }
    for (auto _ : state) {
        flat.frame(kDt);
        // Nothing reads the results, so the compiler could otherwise discard the work. Handing out
        // the array pointers and then clobbering memory forces the writes to happen in each
        // iteration.
        benchmark::DoNotOptimize(flat.smoothed.data());
        benchmark::DoNotOptimize(flat.x.data());
        benchmark::ClobberMemory();
    }
    setCounter(state, static_cast<std::int64_t>(count));
}

BENCHMARK(NodeTree)->Arg(1000)->Arg(10000);
BENCHMARK(NodeTreeWithCallBack)->Arg(10000);
BENCHMARK(FlatLoop)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
