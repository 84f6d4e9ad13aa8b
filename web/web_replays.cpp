#include "web/web_replays.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/base/base64.h"
#include "runner/trace.h"

namespace web {
namespace {

replay::InGameReplays* g_replays = nullptr;

}  // namespace

void attachReplays(replay::InGameReplays& replays, zen::WebHostOptions& options) {
    g_replays = &replays;
    options.frameStep = [](float measured) { return g_replays->frameStep(measured); };
    options.inputHeld = [] { return g_replays->watching(); };
}

std::string replayLinkText(const replay::Replay& round) {
    std::string text = zen::encodeBase64(replay::encodeReplay(round));
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    text.erase(std::find(text.begin(), text.end(), '='), text.end());
    return text;
}

}  // namespace web

extern "C" {

// {"offer": the game-over screen shows a round that can be watched,
// "watching": a round is being watched, "score": the offered round's}.
// The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* zintrel_replay_state() {
    static std::string text;
    const replay::InGameReplays* r = web::g_replays;
    const bool offer = r && r->offering();
    text = runner::JsonLine()
               .field("offer", offer)
               .field("watching", r && r->watching())
               .field("score", offer ? r->lastRound()->claimedScore : std::int64_t{0})
               .str();
    return text.c_str();
}

// The last round's file as a #replay= link holds it; empty when there is
// none. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* zintrel_replay_last() {
    static std::string text;
    const replay::InGameReplays* r = web::g_replays;
    text = r && r->lastRound() ? web::replayLinkText(*r->lastRound()) : std::string();
    return text.c_str();
}

// Watches the last round again (on the game-over screen); stops watching.
EMSCRIPTEN_KEEPALIVE void zintrel_replay_watch_last() {
    replay::InGameReplays* r = web::g_replays;
    if (r && r->offering()) r->watch(*r->lastRound());
}
EMSCRIPTEN_KEEPALIVE void zintrel_replay_stop() {
    if (web::g_replays) web::g_replays->stopWatching();
}

}  // extern "C"
