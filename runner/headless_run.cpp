#include "runner/headless_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/audio/audio_player.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/ScreenTable.h"
#include "input/input_mapper.h"
#include "replay/kept_rounds.h"
#include "runner/launch_extras.h"
#include "runner/script.h"
#include "runner/script_platform.h"
#include "runner/trace.h"
#include "runner/trace_hooks.h"
#include "runner/tree_dump.h"

namespace runner {
namespace {

class Run {
public:
    Run(const HeadlessOptions& options, TraceWriter& trace) : options_(options), trace_(trace) {}

    int execute(const Script& script);

private:
    void installHooks();
    void removeHooks();
    void applySetting(const SetCmd& c);
    // After each frame: stamps the trace, notes the game's quit.
    void afterFrame();
    void command(const Command& c);

    const HeadlessOptions& options_;
    TraceWriter& trace_;
    AppDelegate app_;
    ScriptPlatform platform_;
    // Declared after the game so that it goes first: its reset lets the
    // scenes exit while the game still exists.
    std::optional<zen::HeadlessHost> host_;
    std::optional<TraceHooks> hooks_;
    bool quit_ = false;
    bool failed_ = false;  // a screenshot could not be written
    std::optional<input::InputMapper> input_;
    std::optional<LaunchExtras> extras_;
    std::optional<replay::RoundKeeper> rounds_;
};

void Run::installHooks() {
    hooks_->install();
    host_->setFrameCallback([this] { afterFrame(); });
}

void Run::removeHooks() {
    host_->setFrameCallback({});
    hooks_->remove();
}

void Run::applySetting(const SetCmd& c) {
    switch (c.type) {
        case SetCmd::Type::Int:
            zen::settings().setInt(c.key, c.intValue);
            break;
        case SetCmd::Type::Bool:
            zen::settings().setBool(c.key, c.boolValue);
            break;
        case SetCmd::Type::String:
            zen::settings().setString(c.key, c.stringValue);
            break;
    }
}

void Run::afterFrame() {
    zen::Director& director = zen::Director::instance();
    trace_.setFrame(static_cast<std::int64_t>(director.frameCount()));
    if (director.hasEnded() && !quit_) {
        trace_.write(trace_.begin("quit"));
        quit_ = true;
    }
}

void Run::command(const Command& c) {
    zen::Director& director = zen::Director::instance();
    std::visit(
        [&](const auto& cmd) {
            using T = std::decay_t<decltype(cmd)>;
            if constexpr (std::is_same_v<T, FramesCmd>) {
                host_->frames(cmd.frames);
            } else if constexpr (std::is_same_v<T, KeyCmd>) {
                input_->keyChanged(cmd.key, cmd.down);
            } else if constexpr (std::is_same_v<T, PadButtonCmd>) {
                input_->padButtonChanged(cmd.button, cmd.down);
            } else if constexpr (std::is_same_v<T, PadAxisCmd>) {
                input_->padAxisChanged(cmd.axis, cmd.value);
            } else if constexpr (std::is_same_v<T, TouchCmd>) {
                input_->pointerUsed(zen::PointerKind::TouchScreen);
                const zen::Vec2 at{cmd.x, cmd.y};
                if (cmd.phase == TouchCmd::Phase::Down)
                    host_->down(cmd.id, at);
                else if (cmd.phase == TouchCmd::Phase::Move)
                    host_->move(cmd.id, at);
                else
                    host_->up(cmd.id, at);
            } else if constexpr (std::is_same_v<T, TapCmd>) {
                input_->pointerUsed(zen::PointerKind::TouchScreen);
                host_->queueTap({cmd.x, cmd.y});
            } else if constexpr (std::is_same_v<T, BackCmd>) {
                host_->back();
            } else if constexpr (std::is_same_v<T, BackgroundCmd>) {
                app_.applicationDidEnterBackground();
            } else if constexpr (std::is_same_v<T, ForegroundCmd>) {
                app_.applicationWillEnterForeground();
            } else if constexpr (std::is_same_v<T, ReplyCmd>) {
                platform_.setReply(cmd.text);
            } else if constexpr (std::is_same_v<T, AnswerStandardCmd>) {
                platform_.answerStandard(cmd.code, cmd.first, cmd.second);
            } else if constexpr (std::is_same_v<T, AnswerSocialCmd>) {
                platform_.answerSocial(cmd.code, cmd.message);
            } else if constexpr (std::is_same_v<T, DumpCmd>) {
                zen::Scene* scene = director.runningScene();
                trace_.write(trace_.begin("tree").fieldObjects(
                    "nodes", scene ? dumpTree(*scene) : std::vector<JsonLine>{}));
            } else if constexpr (std::is_same_v<T, ScreenshotCmd>) {
                zen::Scene* scene = director.runningScene();
                if (!scene || !options_.screenshot(*scene, cmd.file)) failed_ = true;
            } else if constexpr (std::is_same_v<T, SeedCmd> || std::is_same_v<T, SetCmd>) {
                // Applied before the launch.
            }
        },
        c);
}

int Run::execute(const Script& script) {
    std::optional<std::int64_t> seed = options_.launch.seed;
    for (const auto& line : script.lines)
        if (const auto* s = std::get_if<SeedCmd>(&line.command)) seed = s->seed;

    host_.emplace(tracedServices(trace_, options_.launch.verbose));
    hooks_.emplace(trace_, *host_, platform_);
    // With the host's log in place, so that what the store says of a damaged
    // or unreadable file is in the trace too.
    const std::string& dataDir = options_.launch.dataDir;
    if (!dataDir.empty()) zen::settings().open(dataDir + "/settings.json");
    if (!options_.launch.resourceRoot.empty()) zen::setResourceRoot(options_.launch.resourceRoot);
    installHooks();
    for (const auto& line : script.lines)
        if (const auto* s = std::get_if<SetCmd>(&line.command)) applySetting(*s);

    AppDelegate::setSeedOverride(seed);
    if (!host_->launch(app_)) {
        removeHooks();
        return 1;
    }
    input_.emplace(options_.launch.input);
    input_->install();
    // Every round is recorded; with a data folder, kept there.
    rounds_.emplace(replay::Recorder::Headless, options_.launch.dataDir);
    rounds_->install();
    extras_.emplace(options_.launch, seed, &*input_);
    extras_->afterLaunch();
    for (const auto& line : script.lines) {
        // A recording that cannot be written cannot replay the round.
        if (quit_ || failed_ || !extras_->recordingFailure().empty()) break;
        command(line.command);
    }
    extras_->finish();
    if (const std::string& why = extras_->recordingFailure(); !why.empty()) {
        std::fprintf(stderr, "%s: cannot write the recording (%s)\n", options_.launch.autoplayRecord.c_str(),
                     why.c_str());
        failed_ = true;
    }
    rounds_->uninstall();
    input_->uninstall();
    zen::settings().flush();
    // The store has said why on stderr and in the trace; the run did not keep
    // the player's progress (a failed save, or a file it could not read and so
    // never wrote), which is a failed run.
    const bool notSaved =
        zen::settings().saveFailing() || (!dataDir.empty() && !zen::settings().persistent());
    removeHooks();
    return failed_ || notSaved ? 1 : 0;
}

// Far above any script a person or the bot writes (an hour of the bot's
// play is a few megabytes); a larger one is a mistake such as /dev/zero.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// The script's text, or why it cannot be had. A folder opens like a file
// but reads as nothing, so it is refused by name. Pipes are fine.
zen::Result<std::string> readScript(const std::string& path) {
    const std::string cannotRead = "cannot read the script";
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return zen::fail(cannotRead);
    std::ifstream in(path, std::ios::binary);
    if (!in) return zen::fail(cannotRead);
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes)
            return zen::fail("the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
    }
    if (in.bad()) return zen::fail(cannotRead);
    return text;
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    const zen::Result<std::string> text = readScript(options.scriptPath);
    if (!text) {
        std::fprintf(stderr, "%s: %s\n", options.scriptPath.c_str(), text.error().c_str());
        return 1;
    }
    const zen::Result<Script> parsed = parseScript(*text);
    if (!parsed) {
        std::fprintf(stderr, "%s:%s\n", options.scriptPath.c_str(), parsed.error().c_str());
        return 2;
    }
    const Script& script = *parsed;
    for (const auto& line : script.lines) {
        if (std::holds_alternative<ScreenshotCmd>(line.command) && !options.screenshot) {
            std::fprintf(stderr, "%s:%d: screenshot needs a renderer, which this build lacks\n",
                         options.scriptPath.c_str(), line.line);
            return 2;
        }
    }

    TraceWriter trace;
    if (!trace.open(options.tracePath)) {
        std::fprintf(stderr, "%s: cannot create the trace file\n", options.tracePath.c_str());
        return 1;
    }
    for (const std::string& secret : secretSettingValues()) trace.addSecret(secret);

    if (const std::string& dataDir = options.launch.dataDir; !dataDir.empty()) {
        if (const zen::Result<void> made = zen::dataFolder().create(dataDir); !made) {
            std::fprintf(stderr, "%s: %s\n", dataDir.c_str(), made.error().c_str());
            return 1;
        }
    }
    Run run(options, trace);
    const int code = run.execute(script);
    if (std::string why; !trace.close(&why)) {
        std::fprintf(stderr, "%s: cannot write the trace file (%s)\n", options.tracePath.c_str(),
                     why.c_str());
        return 1;
    }
    return code;
}

}  // namespace runner
