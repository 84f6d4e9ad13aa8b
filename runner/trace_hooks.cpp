#include "runner/trace_hooks.h"

#include <cstdio>

#include "engine/audio/audio_player.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings_store.h"
#include "game/app/ScreenTable.h"
#include "runner/script_platform.h"
#include "runner/trace.h"

namespace runner {
namespace {

const char* typeName(zen::SettingType t) {
    switch (t) {
        case zen::SettingType::Int:
            return "int";
        case zen::SettingType::Bool:
            return "bool";
        case zen::SettingType::String:
            return "string";
    }
    return "int";
}

}  // namespace

zen::HostServices tracedServices(TraceWriter& trace, bool echo) {
    zen::HostServices services;
    services.log = [&trace, echo](std::string_view line) {
        trace.write(trace.begin("log").field("text", trace.mask(std::string(line))));
        if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
    services.messageBox = [&trace](std::string_view title, std::string_view text) {
        trace.write(trace.begin("messagebox").field("title", title).field("text", text));
    };
    return services;
}

void TraceHooks::install() {
    TraceWriter& trace = trace_;
    host_.audio().onEvent = [&trace](const zen::AudioEvent& e) {
        using Op = zen::AudioEvent::Op;
        if (e.op == Op::SetMusicVolume) return;  // not part of the trace
        auto line = trace.begin("audio").field("op", zen::audioOpName(e.op));
        if (e.op == Op::PlayMusic || e.op == Op::PlayEffect || e.op == Op::PreloadMusic ||
            e.op == Op::PreloadEffect)
            line.field("path", e.path);
        if (e.op == Op::PlayMusic || e.op == Op::PlayEffect) line.field("loop", e.loop);
        trace.write(line);
    };
    zen::settings().setObserver([&trace](const zen::SettingEvent& e) {
        if (e.kind == zen::SettingEvent::Kind::Flush) {
            trace.write(trace.begin("flush"));
            return;
        }
        auto line = trace.begin("setting").field("key", e.key).field("type", typeName(e.type));
        if (const auto* i = std::get_if<std::int32_t>(&e.value))
            line.field("value", static_cast<std::int64_t>(*i));
        else if (const auto* b = std::get_if<bool>(&e.value))
            line.field("value", *b);
        else
            line.field("value", trace.mask(std::get<std::string>(e.value)));
        trace.write(line);
    });
    zen::Director::instance().setSceneChangeListener([&trace](zen::Scene* scene) {
        if (scene) trace.write(trace.begin("scene").field("screen", shownName(*scene)));
    });
    platform_.attach([&trace](const std::string& method, const std::vector<std::string>& args) {
        trace.write(trace.bridgeCall(method, args));
    });
}

void TraceHooks::remove() {
    platform_.detach();
    zen::Director::instance().setSceneChangeListener({});
    zen::settings().setObserver({});
    host_.audio().onEvent = {};
}

}  // namespace runner
