#pragma once
// Plays a recorded round back into the game: puts back the state the round
// started from, builds the round's screen and hands the engine each frame's
// recorded input. The host runs the frames with the durations given here.
// Nothing is written to the settings store: the player's own progress,
// settings and achievements stay as they are.
//
//   RoundPlayer player(replay);
//   player.prepare();                  // after the launch, between frames
//   player.buildRound();
//   host.step(player.switchFrameDt()); // the frame that shows the round
//   player.roundShown();
//   for (std::size_t i = 0; player.playing() && i < player.frames(); ++i)
//       host.step(player.feed(i));

#include <cstddef>
#include <cstdint>
#include <optional>

#include "replay/replay_file.h"

namespace replay {

class RoundPlayer {
public:
    explicit RoundPlayer(const Replay& replay) : replay_(replay) {}

    // The game's sprite sheet and the recorded profile (a first use of the
    // game's state may have effects of its own, which a trace of the round
    // would not show: the original's game had made them long before).
    void prepare();
    // The generators as they were when the round was built (prepared first
    // if need be), then the round's screen (shown at the end of the next
    // frame).
    void buildRound();
    // The duration of the frame that shows the round; nothing of the round
    // runs in it.
    float switchFrameDt() const;
    // After that frame: the generators as they were when the round began.
    void roundShown();

    std::size_t frames() const { return replay_.frames.size(); }
    // Queues frame i's input for the next frame and returns its duration.
    float feed(std::size_t i);
    // Whether the round's screen is still on show.
    bool playing() const;
    // Frames fed so far.
    std::size_t played() const { return played_; }
    // The round's score once the game-over screen has replaced it.
    std::optional<std::int64_t> finalScore() const;

private:
    const Replay& replay_;
    std::size_t played_ = 0;
    bool prepared_ = false;
};

// What a replay is worth once played to its end.
struct Verdict {
    std::optional<std::int64_t> score;  // none: the round had not ended
    std::size_t framesPlayed = 0;
    bool matches = false;  // ended with the last recorded frame, on the claimed score
};
Verdict judge(const Replay& replay, const RoundPlayer& player);

}  // namespace replay
