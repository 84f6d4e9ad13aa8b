#pragma once
// The page's replays (docs/replays.md): every round recorded and kept in the
// page's persistent folder; on the game-over screen the page's replay
// control (replays.js) watches the round again, saves it as a file or copies
// a link to it (#replay=, the file in URL-safe Base64), and a page opened on
// such a link plays that round with a profile in memory. The control reads
// the exports below.

#include <string>

#include "engine/backend/web/web_host.h"
#include "replay/in_game_replays.h"

namespace web {

// Installs `replays` as the one the exports use, and hands the host its
// frame durations and input hold.
void attachReplays(replay::InGameReplays& replays, zen::WebHostOptions& options);

// The file in URL-safe Base64 without padding, as a #replay= link holds it.
std::string replayLinkText(const replay::Replay& round);

}  // namespace web
