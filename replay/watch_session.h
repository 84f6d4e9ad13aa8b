#pragma once
// Watching a recorded round inside the running game (the desktop's and the
// page's "watch again"). While it plays, the player's profile is set aside:
// the settings store holds its writes in memory, the game's state and both
// random generators are saved, and the platform side hears nothing (no
// score or achievement is submitted for a round watched). When the round
// has ended, everything comes back as it was and the main menu shows.
//
// The host asks, before each frame, for the duration that frame is to have.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "replay/replay_file.h"
#include "replay/round_player.h"

namespace bridge {
class PlatformChannel;
}

namespace replay {

class WatchSession {
public:
    explicit WatchSession(Replay round);
    ~WatchSession();
    WatchSession(const WatchSession&) = delete;
    WatchSession& operator=(const WatchSession&) = delete;

    // Between frames: sets the profile aside and builds the round.
    void begin();
    // Before each frame: queues its recorded input and returns its
    // duration; `measured` for the frame that shows the round.
    float nextFrame(float measured);
    // The round has ended (or its recording ran out).
    bool finished() const;
    // Brings the profile back and shows the main menu; also when the
    // player stops watching early.
    void end();
    bool running() const { return saved_ != nullptr; }

private:
    struct Saved;
    Replay round_;
    RoundPlayer player_;
    std::unique_ptr<Saved> saved_;
    std::size_t next_ = 0;
    bool shown_ = false;
};

}  // namespace replay
