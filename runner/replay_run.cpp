#include "runner/replay_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/assets/file_utils.h"
#include "engine/backend/headless/headless_host.h"
#include "game/app/AppDelegate.h"
#include "replay/round_player.h"
#include "runner/script_platform.h"
#include "runner/trace.h"
#include "runner/trace_hooks.h"

namespace runner {
namespace {

// One replayed round: the game launched with its profile in memory, then
// the round built and fed frame by frame. With a trace, the trace is silent
// through the launch and speaks from the round's build on, stamped with the
// original's frame numbers.
class ReplayRun {
public:
    ReplayRun(const replay::Replay& round, TraceWriter* trace) : round_(round), trace_(trace) {}

    replay::Verdict play(const std::string& resources) {
        zen::HostServices services;
        if (trace_) {
            services = tracedServices(*trace_);
        } else {
            // A verification prints its verdict and nothing else.
            services.log = [](std::string_view) {};
            services.messageBox = [](std::string_view, std::string_view) {};
        }
        host_.emplace(services);
        if (!resources.empty()) zen::setResourceRoot(resources);
        if (trace_) {
            hooks_.emplace(*trace_, *host_, platform_);
            trace_->setMuted(true);
            hooks_->install();
        } else {
            platform_.attach([](const std::string&, const std::vector<std::string>&) {});
        }
        AppDelegate::setSeedOverride(0);  // the round's own state replaces it
        replay::RoundPlayer player(round_);
        if (host_->launch(app_)) {
            player.prepare();
            const auto start = static_cast<std::int64_t>(round_.startFrame);
            if (trace_) {
                trace_->setFrame(start);
                trace_->setMuted(false);
            }
            player.buildRound();
            host_->step(player.switchFrameDt());
            player.roundShown();
            for (std::size_t i = 0; player.playing() && i < player.frames(); ++i) {
                if (trace_) trace_->setFrame(start + static_cast<std::int64_t>(i) + 1);
                if (!host_->step(player.feed(i))) break;
            }
        }
        if (hooks_) {
            hooks_->remove();
        } else {
            platform_.detach();
        }
        return replay::judge(round_, player);
    }

private:
    const replay::Replay& round_;
    TraceWriter* trace_;
    AppDelegate app_;
    ScriptPlatform platform_;
    // After the game: its reset lets the scenes exit while the game exists.
    std::optional<zen::HeadlessHost> host_;
    std::optional<TraceHooks> hooks_;
};

}  // namespace

zen::Result<replay::Replay> readReplay(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return zen::fail(path + ": no such file");
    if (!std::filesystem::is_regular_file(status)) return zen::fail(path + ": not a file");
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > replay::kMaxFileBytes)
        return zen::fail(path + ": larger than any replay (" + std::to_string(size) + " bytes, at most " +
                         std::to_string(replay::kMaxFileBytes) + ")");
    std::ifstream in(path, std::ios::binary);
    if (!in) return zen::fail(path + ": cannot read the file");
    std::string bytes;
    bytes.resize(replay::kMaxFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    zen::Result<replay::Replay> decoded = replay::decodeReplay(bytes);
    if (!decoded) return zen::fail(path + ": " + decoded.error());
    return decoded;
}

int traceReplay(const std::string& replayPath, const std::string& tracePath, const std::string& resources) {
    const zen::Result<replay::Replay> round = readReplay(replayPath);
    if (!round) {
        std::fprintf(stderr, "zintrel: %s\n", round.error().c_str());
        return 2;
    }
    TraceWriter trace;
    if (!trace.open(tracePath)) {
        std::fprintf(stderr, "%s: cannot create the trace file\n", tracePath.c_str());
        return 1;
    }
    for (const std::string& secret : secretSettingValues()) trace.addSecret(secret);
    ReplayRun run(*round, &trace);
    const replay::Verdict verdict = run.play(resources);
    if (!verdict.score || verdict.framesPlayed != round->frames.size()) {
        std::fprintf(stderr, "zintrel: %s: the round did not end as recorded\n", replayPath.c_str());
        return 1;
    }
    return 0;
}

int verifyReplay(const std::string& replayPath, const std::string& resources, std::FILE* out) {
    const zen::Result<replay::Replay> round = readReplay(replayPath);
    if (!round) {
        std::fprintf(stderr, "zintrel: %s\n", round.error().c_str());
        return 2;
    }
    ReplayRun run(*round, nullptr);
    const replay::Verdict verdict = run.play(resources);
    const std::size_t recorded = round->frames.size();
    if (!verdict.score) {
        std::fprintf(out, "no score: the round had not ended after the %zu recorded frames\n", recorded);
    } else {
        std::fprintf(out, "score %lld\n", static_cast<long long>(*verdict.score));
        if (verdict.framesPlayed != recorded)
            std::fprintf(out, "the round ended after %zu of the %zu recorded frames\n", verdict.framesPlayed,
                         recorded);
    }
    std::fprintf(out, "%s: the replay claims %lld\n", verdict.matches ? "verified" : "not verified",
                 static_cast<long long>(round->claimedScore));
    return verdict.matches ? 0 : 1;
}

}  // namespace runner
