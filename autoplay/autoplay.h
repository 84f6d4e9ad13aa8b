#pragma once
// A bot player for soak tests, benchmarks and demos: it plays both columns
// of a round like a strong human. At the end of every frame it looks at the
// running scene's node tree (what a player sees, see column_view.h) and
// pushes touches into the touch dispatcher, which delivers them with the
// next frame; so the same bot plays headless and in a window.
//
// In its steady style it reacts to a new target after a human-like delay
// (normal, mean and spread below, clipped at 2.5 spreads), taps inside the
// column near the target, and drags the knob to the arrow's end in a few
// moves, one per frame; it never lands two fingers in the same frame. With
// misses on, it overlooks a target now and then, and the round ends.
//
// In its human style (`Style::Human`, human_gestures.h) it touches with the
// timing of real thumbs instead: reactions of 150 to 300 ms, both thumbs
// landing in one frame when both columns want them, flicks on a 60 Hz touch
// timeline (several moves a frame, the first often with the down), and now
// and then a thumb lifted a little outside its column.
//
// Instead of touching, it can play through the key or pad controls
// (`Input::Keys`, `Input::Pad`): the same reaction times, then a key or
// shoulder press for a tap target; for a slider a held key until the knob
// has arrived, or a flick of the stick.
//
// Deterministic for a seed: it draws from its own generator, never from
// the game's.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/human_gestures.h"
#include "engine/scene/device_keys.h"

namespace zen {
class DeviceInput;
}

namespace autoplay {

struct Options {
    enum class Input { Touch, Keys, Pad };
    Input input = Input::Touch;
    // Steady: one event a frame per thumb, never two landings in a frame.
    // Human: the timing of real thumbs (by touch only).
    enum class Style { Steady, Human };
    Style style = Style::Steady;
    // Where presses go in the Keys and Pad modes (the input mapping); not
    // owned.
    zen::DeviceInput* devices = nullptr;
    // The main key of the left and the right column.
    std::array<zen::Key, 2> keys{zen::Key::F, zen::Key::J};
    std::int64_t seed = 1;         // the run's seed (docs/runner.md)
    double reactionMean = 0.24;    // seconds
    double reactionSpread = 0.04;  // seconds, one standard deviation
    HumanTiming human;             // the human style's timing
    // The chance to overlook a target when misses are on.
    bool misses = false;
    double missChance = 0.02;
    // When set, every touch is also written there as a runner script (see
    // docs/autoplay.md), with a `dump` whenever a new pair of columns shows.
    std::string recordPath;
    // The game's seed, written at the top of the recording (a replay needs it).
    std::optional<std::int64_t> gameSeed;
};

class Bot {
public:
    explicit Bot(const Options& options);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Registers the bot as an end-of-frame hook of the director.
    void install();
    // Removes the hook, lifts any finger still down and finishes the
    // recording.
    void uninstall();

    // Empty while the recording (Options::recordPath) is written in full;
    // otherwise why it is not.
    std::string recordingFailure() const;

    // Touches pushed so far, targets overlooked on purpose.
    std::uint64_t touchesPushed() const;
    std::uint64_t targetsOverlooked() const;

    // Runs one look-and-act step, as the hook does (tests and benchmarks
    // that step the director themselves may call this instead of install).
    void endOfFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace autoplay
