// Long rounds played by the bot on the headless engine. The counters give
// the round's own time per second of real time (how many times faster than
// a phone plays it) and the frames per second.
//
//   build/bench/gameplay/bench_gameplay

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "autoplay/autoplay.h"
#include "bench/round_stage.h"
#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/backend/posix/posix_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/ScreenTable.h"
#include "game/app/Util_SceneController.h"
#include "game/play/GameSpriteSheet.h"
#include "game/play/Scene_Gameplay.h"
#include "game/state/GlobalVariable.h"
#include "platform/scripted_platform.h"

namespace {

// The desktop's system services (files, a worker thread) for the whole
// program, as the executable installs them.
zen::PosixSystem system(AppDelegate::kDataFolderName);
const zen::HostInstallation installed(system.services());

constexpr int kFramesPerSecond = 30;

bool onTheRound() {
    return screenOnShow() == Screen::Gameplay;
}

// One round from a fresh state; returns the frames it ran.
std::int64_t playRound(bool misses, std::int64_t frameLimit, std::int64_t seed) {
    zen::HeadlessHost host;
    zen::Director::instance().setAnimationInterval(1.0 / kFramesPerSecond);
    zen::settings().clear();
    srand48(static_cast<long>(seed));
    GlobalVariable* state = GlobalVariable::getInstance();
    for (auto& a : state->achievements) a->achieved = a->isNew = false;
    state->bestScore = 0;
    state->generateGoal();

    autoplay::Options options;
    options.seed = seed;
    options.misses = misses;
    autoplay::Bot bot(options);
    bot.install();
    Util_SceneController::getInstance()->show(Screen::Gameplay);
    host.frames(1);
    std::int64_t frames = 0;
    while (frames < frameLimit && onTheRound()) frames += host.frames(1);
    return frames;
}

using Stage = bench::RoundStage;

void report(benchmark::State& state, std::int64_t frames) {
    // The frames are the sum over all iterations, so this counter is averaged: two rounds of 9000
    // frames give 18000 / 30 = 600 s, shown as 300 s per round.
    state.counters["round_s"] = benchmark::Counter(static_cast<double>(frames) / kFramesPerSecond,
                                                   benchmark::Counter::kAvgIterations);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) / kFramesPerSecond, benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// A round of the given minutes without a miss.
void BM_BotRoundWithoutMisses(benchmark::State& state) {
    Stage stage;
    const std::int64_t limit = state.range(0) * 60 * kFramesPerSecond;
    std::int64_t frames = 0;
    std::int64_t seed = 1;
    for (auto _ : state) {
        const std::int64_t played = playRound(false, limit, seed++);
        if (played < limit) state.SkipWithError("the bot missed");
        frames += played;
        stage.platform.clearCalls();
    }
    report(state, frames);
}
BENCHMARK(BM_BotRoundWithoutMisses)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// Rounds that end in the game-over switch.
void BM_BotRoundWithMisses(benchmark::State& state) {
    Stage stage;
    constexpr std::int64_t kLimit = 30 * 60 * kFramesPerSecond;
    std::int64_t frames = 0;
    std::int64_t seed = 1;
    for (auto _ : state) {
        const std::int64_t played = playRound(true, kLimit, seed++);
        if (played >= kLimit) state.SkipWithError("the round never ended");
        frames += played;
        stage.platform.clearCalls();
    }
    report(state, frames);
}
BENCHMARK(BM_BotRoundWithMisses)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
