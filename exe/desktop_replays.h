#pragma once
// The desktop's replays. Every round played is recorded and kept in the data
// folder (the last and the best, docs/replays.md). On the game-over screen
// a line under the screen, drawn in the director's overlay like the key
// hints, offers R (pad X) to watch the round just played and K (pad Y) to
// keep it as a file of its own, which the player can send. While a round is
// watched the player's touches, keys and pads reach nothing and Escape
// (pad B) stops watching; the player's progress is set aside meanwhile
// (replay/watch_session.h).
//
// It sits in front of the input mapping: keys and pads go on to the mapping
// unless they are its own.

#include <optional>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/device_input.h"
#include "replay/in_game_replays.h"

namespace zen {
class LabelBMFont;
struct DesktopOptions;
}  // namespace zen

class DesktopReplays final : public zen::DeviceInput {
public:
    // `folder`: the data folder; empty, rounds are only remembered.
    DesktopReplays(zen::DeviceInput& mapping, std::string folder);
    ~DesktopReplays() override;
    DesktopReplays(const DesktopReplays&) = delete;
    DesktopReplays& operator=(const DesktopReplays&) = delete;

    // Plays this round as soon as the game has launched and quits when it has
    // ended (zintrel --replay FILE); nothing is recorded then.
    void watchAtStart(replay::Replay round) { replays_.watchAtStart(std::move(round)); }
    // Takes the loop's input and frame durations.
    void attach(zen::DesktopOptions& options);
    // What starts after the game's launch.
    replay::InGameReplays& replays() { return replays_; }
    void finish();

    void keyChanged(zen::Key key, bool down) override;
    void padButtonChanged(zen::PadButton button, bool down) override;
    void padAxisChanged(zen::PadAxis axis, float value) override;
    void pointerUsed(zen::PointerKind kind) override;
    void allReleased() override;

private:
    float frameStep(float measured);
    // The game-over screen's two offers, by key or button; false when it
    // was neither.
    bool offer(bool watchIt, bool keepIt, bool down);
    void watchLast();
    void keep();
    void showLine(const std::string& text);

    zen::DeviceInput& mapping_;
    replay::InGameReplays replays_;
    std::string note_;  // what the last keep said
    int noteFrames_ = 0;
    zen::Ref<zen::LabelBMFont> line_;
};
