#pragma once
// Records every round played: the state it started from and each frame's
// duration and input, taken where the engine delivers input to the game
// (after the key and pad mapping), so touch, mouse, keys and pads all
// record alike. It only reads: nothing it does reaches a trace or the
// game. A round is handed over once the game-over screen has replaced it;
// one left another way (the program closed mid-round) is dropped.

#include <functional>

#include "replay/replay_file.h"

namespace zen {
class TouchDispatcher;
}

namespace replay {

class RoundRecorder {
public:
    using RoundHandler = std::function<void(const Replay& round)>;

    RoundRecorder(Recorder recorder, RoundHandler onRound);
    ~RoundRecorder();
    RoundRecorder(const RoundRecorder&) = delete;
    RoundRecorder& operator=(const RoundRecorder&) = delete;

    // Hooks into navigation and the director (after the launch, which resets
    // the director's hooks).
    void install();
    void uninstall();

    bool recording() const { return state_ != State::Idle; }

private:
    enum class State { Idle, Building, Playing };
    void screenShown(bool round);
    void frameEnded();
    void frameStarting(float dt, const zen::TouchDispatcher& input);

    RoundHandler onRound_;
    Replay round_;
    State state_ = State::Idle;
    int hook_ = 0;
    bool installed_ = false;
};

}  // namespace replay
