#include "replay/round_recorder.h"

#include "engine/scene/director.h"
#include "engine/scene/engine_random.h"
#include "game/app/ScreenTable.h"
#include "game/app/Util_SceneController.h"
#include "game/state/GlobalVariable.h"
#include "replay/round_state.h"

namespace replay {

using Phase = zen::TouchDispatcher::Phase;
static_assert(static_cast<int>(Input::Kind::Began) == static_cast<int>(Phase::Began) &&
              static_cast<int>(Input::Kind::Moved) == static_cast<int>(Phase::Moved) &&
              static_cast<int>(Input::Kind::Ended) == static_cast<int>(Phase::Ended) &&
              static_cast<int>(Input::Kind::Cancelled) == static_cast<int>(Phase::Cancelled));

RoundRecorder::RoundRecorder(Recorder recorder, RoundHandler onRound) : onRound_(std::move(onRound)) {
    round_.recorder = recorder;
}

RoundRecorder::~RoundRecorder() {
    uninstall();
}

void RoundRecorder::install() {
    if (installed_) return;
    installed_ = true;
    zen::Director& director = zen::Director::instance();
    Util_SceneController::getInstance()->setShowListener(
        [this](Screen screen) { screenShown(screen == Screen::Gameplay); });
    director.setFrameInputObserver(
        [this](float dt, const zen::TouchDispatcher& input) { frameStarting(dt, input); });
    hook_ = director.addEndOfFrameHook([this] { frameEnded(); });
}

void RoundRecorder::uninstall() {
    if (!installed_) return;
    installed_ = false;
    zen::Director& director = zen::Director::instance();
    Util_SceneController::getInstance()->setShowListener({});
    director.setFrameInputObserver({});
    director.removeEndOfFrameHook(hook_);
    state_ = State::Idle;
}

void RoundRecorder::screenShown(bool round) {
    if (!round) return;  // the round's end is seen when its screen is gone
    state_ = State::Building;
    round_.startFrame = zen::Director::instance().frameCount();
    round_.frames.clear();
    RoundStart& start = round_.start;
    start.gameRandomAtBuild = gameRandomState();
    start.engineRandomAtBuild = zen::engineRandom().state();
    captureProfile(start);
}

void RoundRecorder::frameStarting(float dt, const zen::TouchDispatcher& input) {
    if (state_ != State::Playing) return;
    Frame frame{dt, {}};
    for (const zen::TouchDispatcher::Event& e : input.queuedTouches())
        frame.inputs.push_back({static_cast<Input::Kind>(e.phase), e.id, e.point});
    for (unsigned i = 0; i < input.queuedBackPresses(); ++i)
        frame.inputs.push_back({Input::Kind::Back, 0, {}});
    round_.frames.push_back(std::move(frame));
}

void RoundRecorder::frameEnded() {
    if (state_ == State::Idle) return;  // between rounds nothing is asked of the scene
    const std::optional<Screen> shown = screenOnShow();
    if (state_ == State::Building) {
        // The switch comes at the end of the frame after the build; a later
        // switch in that frame may have won.
        if (shown != Screen::Gameplay) {
            state_ = State::Idle;
            return;
        }
        state_ = State::Playing;
        round_.start.gameRandomAtStart = gameRandomState();
        round_.start.engineRandomAtStart = zen::engineRandom().state();
        return;
    }
    if (state_ != State::Playing || shown == Screen::Gameplay) return;
    state_ = State::Idle;
    if (shown != Screen::GameOver || round_.frames.empty() || round_.frames.size() > kMaxFrames) return;
    round_.claimedScore = GlobalVariable::getInstance()->lastScore;
    if (onRound_) onRound_(round_);
    round_.frames.clear();
}

}  // namespace replay
