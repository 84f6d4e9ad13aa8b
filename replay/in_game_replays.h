#pragma once
// Replays inside the running game, as the desktop and the page offer them:
// every round recorded and kept, the last one offered on the game-over
// screen, and a round watched with the player's profile set aside
// (watch_session.h). The watched round's game-over screen stays a moment,
// then the main menu shows, or the game ends when it was started only to
// watch (zintrel --replay, the page's #replay= link).
//
// The host hands every frame's measured duration to frameStep() and holds
// the player's input back while watching() says so.

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/application.h"
#include "replay/kept_rounds.h"
#include "replay/watch_session.h"

namespace replay {

class InGameReplays {
public:
    // `folder`: the data folder; empty, rounds are only remembered.
    InGameReplays(Recorder recorder, std::string folder);
    ~InGameReplays();
    InGameReplays(const InGameReplays&) = delete;
    InGameReplays& operator=(const InGameReplays&) = delete;

    // Called once a round has been kept in the folder (the page persists it).
    void setOnKept(std::function<void()> onKept) { keeper_.setOnKept(std::move(onKept)); }
    // Plays this round as soon as the game has launched, and ends the game
    // after it; nothing is recorded then.
    void watchAtStart(Replay round);
    // After the game's launch: recording starts, or the round to watch.
    void afterLaunch();
    void finish();

    // Before each frame: the duration it runs with.
    float frameStep(float measured);
    bool watching() const { return watch_ && watch_->running(); }
    // The game-over screen shows and a round of this run can be watched.
    bool offering() const;
    const std::optional<Replay>& lastRound() const { return keeper_.lastRound(); }
    const std::string& folder() const { return folder_; }
    // Between frames.
    void watch(const Replay& round);
    void stopWatching();

private:
    std::string folder_;
    RoundKeeper keeper_;
    std::optional<WatchSession> watch_;
    std::optional<Replay> atStart_;
    bool endAfterWatching_ = false;
    int endingFrames_ = 0;
};

// The game's launch, then the replays' (before what a tester adds to the
// start, so that a round started at once is recorded too).
class LaunchWithReplays : public zen::LaunchThen {
public:
    LaunchWithReplays(zen::Application& game, InGameReplays& replays)
        : LaunchThen(game, [&replays] { replays.afterLaunch(); }) {}
};

}  // namespace replay
