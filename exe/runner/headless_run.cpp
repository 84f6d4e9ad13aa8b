#include "exe/runner/headless_run.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/assets/file_utils.h"
#include "engine/audio/audio_player.h"
#include "engine/base/log.h"
#include "engine/base/message_box.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings_store.h"
#include "exe/runner/launch_extras.h"
#include "exe/runner/script.h"
#include "exe/runner/script_platform.h"
#include "exe/runner/trace.h"
#include "exe/runner/tree_dump.h"

namespace runner {
namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kFirstTapId = 1000;

const char* typeName(zen::SettingType t) {
    switch (t) {
        case zen::SettingType::Int: return "int";
        case zen::SettingType::Bool: return "bool";
        case zen::SettingType::String: return "string";
    }
    return "int";
}

// The screen's class name: the running scene holds the screen's layer as its
// only child.
std::string screenName(const zen::Scene& scene) {
    const auto& children = scene.children();
    return children.empty() ? std::string(scene.typeName()) : std::string(children.front()->typeName());
}

class Run {
public:
    Run(const HeadlessOptions& options, TraceWriter& trace) : options_(options), trace_(trace) {}

    int execute(const Script& script);

private:
    void installHooks();
    void removeHooks();
    void applySetting(const SetCmd& c);
    // Runs n frames; returns false once the game has quit.
    bool runFrames(int n);
    void command(const Command& c);

    const HeadlessOptions& options_;
    TraceWriter& trace_;
    zen::RecordingAudioPlayer audio_;
    AppDelegate app_;
    ScriptPlatform platform_;
    // Touch ups of taps, delivered with the frame after their down.
    std::vector<std::pair<int, zen::Vec2>> deferredUps_;
    int nextTapId_ = kFirstTapId;
    bool quit_ = false;
    bool failed_ = false;  // a screenshot could not be written
    std::optional<LaunchExtras> extras_;
};

void Run::installHooks() {
    zen::setLogSink([this](std::string_view line) {
        trace_.write(trace_.begin("log").field("text", trace_.mask(std::string(line))));
    });
    zen::setMessageBoxHandler([this](std::string_view title, std::string_view text) {
        trace_.write(trace_.begin("messagebox").field("title", title).field("text", text));
    });
    audio_.onEvent = [this](const zen::AudioEvent& e) {
        using Op = zen::AudioEvent::Op;
        if (e.op == Op::SetMusicVolume) return;  // not part of the trace
        auto line = trace_.begin("audio").field("op", zen::audioOpName(e.op));
        if (e.op == Op::PlayMusic || e.op == Op::PlayEffect || e.op == Op::PreloadMusic ||
            e.op == Op::PreloadEffect)
            line.field("path", e.path);
        if (e.op == Op::PlayMusic || e.op == Op::PlayEffect) line.field("loop", e.loop);
        trace_.write(line);
    };
    zen::installAudio(&audio_);
    zen::settings().setObserver([this](const zen::SettingEvent& e) {
        if (e.kind == zen::SettingEvent::Kind::Flush) {
            trace_.write(trace_.begin("flush"));
            return;
        }
        auto line = trace_.begin("setting").field("key", e.key).field("type", typeName(e.type));
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) line.field("value", static_cast<std::int64_t>(*i));
        else if (const auto* b = std::get_if<bool>(&e.value)) line.field("value", *b);
        else line.field("value", trace_.mask(std::get<std::string>(e.value)));
        trace_.write(line);
    });
    zen::Director::instance().setSceneChangeListener([this](zen::Scene* scene) {
        if (scene) trace_.write(trace_.begin("scene").field("screen", screenName(*scene)));
    });
    platform_.attach([this](const std::string& method, const std::vector<std::string>& args) {
        trace_.write(trace_.bridgeCall(method, args));
    });
}

void Run::removeHooks() {
    platform_.detach();
    zen::Director::instance().setSceneChangeListener({});
    zen::settings().setObserver({});
    zen::installAudio(nullptr);
    zen::setMessageBoxHandler({});
    zen::setLogSink({});
}

void Run::applySetting(const SetCmd& c) {
    switch (c.type) {
        case SetCmd::Type::Int: zen::settings().setInt(c.key, c.intValue); break;
        case SetCmd::Type::Bool: zen::settings().setBool(c.key, c.boolValue); break;
        case SetCmd::Type::String: zen::settings().setString(c.key, c.stringValue); break;
    }
}

bool Run::runFrames(int n) {
    zen::Director& director = zen::Director::instance();
    for (int i = 0; i < n && !quit_; ++i) {
        // A stopped frame loop delivers nothing: the game stands still.
        if (!director.isAnimating()) break;
        director.stepFrame(kFrameSeconds);
        trace_.setFrame(static_cast<std::int64_t>(director.frameCount()));
        for (const auto& [id, at] : deferredUps_) director.touchDispatcher().touchEnded(id, at);
        deferredUps_.clear();
        if (director.hasEnded()) {
            trace_.write(trace_.begin("quit"));
            quit_ = true;
        }
    }
    return !quit_;
}

void Run::command(const Command& c) {
    zen::Director& director = zen::Director::instance();
    std::visit(
        [&](const auto& cmd) {
            using T = std::decay_t<decltype(cmd)>;
            if constexpr (std::is_same_v<T, FramesCmd>) {
                runFrames(cmd.frames);
            } else if constexpr (std::is_same_v<T, TouchCmd>) {
                const zen::Vec2 at{cmd.x, cmd.y};
                if (cmd.phase == TouchCmd::Phase::Down) director.touchDispatcher().touchBegan(cmd.id, at);
                else if (cmd.phase == TouchCmd::Phase::Move) director.touchDispatcher().touchMoved(cmd.id, at);
                else director.touchDispatcher().touchEnded(cmd.id, at);
            } else if constexpr (std::is_same_v<T, TapCmd>) {
                const int id = nextTapId_++;
                director.touchDispatcher().touchBegan(id, {cmd.x, cmd.y});
                deferredUps_.emplace_back(id, zen::Vec2{cmd.x, cmd.y});
            } else if constexpr (std::is_same_v<T, BackCmd>) {
                director.touchDispatcher().backKeyPressed();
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
                trace_.write(trace_.begin("tree").fieldObjects("nodes", scene ? dumpTree(*scene) : std::vector<JsonLine>{}));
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
    std::optional<long> seed = options_.seed;
    for (const auto& line : script.lines)
        if (const auto* s = std::get_if<SeedCmd>(&line.command)) seed = static_cast<long>(s->seed);

    zen::Director::instance().reset();
    if (!options_.resourceRoot.empty()) zen::setResourceRoot(options_.resourceRoot);
    installHooks();
    for (const auto& line : script.lines)
        if (const auto* s = std::get_if<SetCmd>(&line.command)) applySetting(*s);

    AppDelegate::setSeedOverride(seed);
    if (!app_.applicationDidFinishLaunching()) {
        removeHooks();
        return 1;
    }
    extras_.emplace(options_, seed);
    extras_->afterLaunch();
    for (const auto& line : script.lines) {
        if (quit_ || failed_) break;
        command(line.command);
    }
    extras_->finish();
    zen::settings().flush();
    // The store has said why on stderr and in the trace; the run did not keep
    // the player's progress, which is a failed run.
    const bool notSaved = zen::settings().saveFailing();
    removeHooks();
    return failed_ || notSaved ? 1 : 0;
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    std::ifstream in(options.scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", options.scriptPath.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parseScript(text.str());
    if (const auto* e = std::get_if<ParseError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: %s\n", options.scriptPath.c_str(), e->line, e->message.c_str());
        return 2;
    }
    const Script& script = std::get<Script>(parsed);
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

    if (!options.dataDir.empty()) {
        std::string error;
        if (!zen::ensureDirectory(options.dataDir, &error)) {
            std::fprintf(stderr, "%s: %s\n", options.dataDir.c_str(), error.c_str());
            return 1;
        }
        zen::settings().open(options.dataDir + "/settings.json");
    }
    Run run(options, trace);
    return run.execute(script);
}

}  // namespace runner
