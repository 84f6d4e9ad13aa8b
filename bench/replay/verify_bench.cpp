// Verifying a recorded round: the bot plays a round of five minutes without
// a miss, then stops, and the round ends; its recording is then replayed
// from its build to the game-over screen, as --verify-replay does after the
// launch. x_real_time is the round's own time per second of real time.
//
//   build/bench/replay/bench_replay

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "autoplay/autoplay.h"
#include "bench/round_stage.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/backend/posix/posix_system.h"
#include "engine/scene/director.h"
#include "game/app/AppDelegate.h"
#include "game/app/ScreenTable.h"
#include "game/app/Util_SceneController.h"
#include "replay/round_player.h"
#include "replay/round_recorder.h"

namespace {

zen::PosixSystem system(AppDelegate::kDataFolderName);
const zen::HostInstallation installed(system.services());

constexpr int kFramesPerSecond = 30;

// A round of `minutes` by the bot, then left alone until it ends.
std::optional<replay::Replay> recordRound(int minutes) {
    zen::HeadlessHost host;
    zen::Director::instance().setAnimationInterval(1.0 / kFramesPerSecond);
    srand48(5);
    std::optional<replay::Replay> kept;
    replay::RoundRecorder recorder(replay::Recorder::Headless, [&](const replay::Replay& r) { kept = r; });
    recorder.install();
    autoplay::Options options;
    options.seed = 5;
    autoplay::Bot bot(options);
    bot.install();
    Util_SceneController::getInstance()->show(Screen::Gameplay);
    host.frames(minutes * 60 * kFramesPerSecond);
    bot.uninstall();
    for (int i = 0; i < 30 * kFramesPerSecond && !kept; ++i) host.frames(1);
    recorder.uninstall();
    return kept;
}

void BM_VerifyRound(benchmark::State& state) {
    bench::RoundStage stage;
    const std::optional<replay::Replay> round = recordRound(static_cast<int>(state.range(0)));
    if (!round) {
        state.SkipWithError("the round did not end");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        zen::HeadlessHost host;
        zen::Director::instance().setAnimationInterval(1.0 / kFramesPerSecond);
        replay::RoundPlayer player(*round);
        player.buildRound();
        host.step(player.switchFrameDt());
        player.roundShown();
        for (std::size_t i = 0; player.playing() && i < player.frames(); ++i) host.step(player.feed(i));
        if (!replay::judge(*round, player).matches) state.SkipWithError("the replay did not verify");
        frames += static_cast<std::int64_t>(player.played());
        stage.platform.clearCalls();
    }
    state.counters["round_s"] =
        benchmark::Counter(static_cast<double>(round->frames.size()) / kFramesPerSecond);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) / kFramesPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyRound)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
