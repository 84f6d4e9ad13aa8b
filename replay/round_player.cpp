#include "replay/round_player.h"

#include "engine/scene/director.h"
#include "engine/scene/engine_random.h"
#include "game/app/ScreenTable.h"
#include "game/app/Util_SceneController.h"
#include "game/play/GameSpriteSheet.h"
#include "game/state/GlobalVariable.h"
#include "replay/round_state.h"

namespace replay {

void RoundPlayer::prepare() {
    prepared_ = true;
    loadGameSpriteSheet();
    applyProfile(replay_.start);
}

void RoundPlayer::buildRound() {
    const RoundStart& start = replay_.start;
    if (!prepared_) prepare();
    restoreGameRandom(start.gameRandomAtBuild);
    zen::engineRandom().restore(start.engineRandomAtBuild);
    Util_SceneController::getInstance()->show(Screen::Gameplay);
}

float RoundPlayer::switchFrameDt() const {
    return static_cast<float>(zen::Director::instance().animationInterval());
}

void RoundPlayer::roundShown() {
    restoreGameRandom(replay_.start.gameRandomAtStart);
    zen::engineRandom().restore(replay_.start.engineRandomAtStart);
}

float RoundPlayer::feed(std::size_t i) {
    const Frame& frame = replay_.frames.at(i);
    zen::TouchDispatcher& input = zen::Director::instance().touchDispatcher();
    for (const Input& in : frame.inputs) {
        switch (in.kind) {
            case Input::Kind::Began:
                input.touchBegan(in.id, in.point);
                break;
            case Input::Kind::Moved:
                input.touchMoved(in.id, in.point);
                break;
            case Input::Kind::Ended:
                input.touchEnded(in.id, in.point);
                break;
            case Input::Kind::Cancelled:
                input.touchCancelled(in.id, in.point);
                break;
            case Input::Kind::Back:
                input.backKeyPressed();
                break;
        }
    }
    played_ = i + 1;
    return frame.dt;
}

bool RoundPlayer::playing() const {
    return screenOnShow() == Screen::Gameplay;
}

std::optional<std::int64_t> RoundPlayer::finalScore() const {
    if (screenOnShow() != Screen::GameOver) return std::nullopt;
    return GlobalVariable::getInstance()->lastScore;
}

Verdict judge(const Replay& replay, const RoundPlayer& player) {
    Verdict v;
    v.score = player.finalScore();
    v.framesPlayed = player.played();
    v.matches = v.score && *v.score == replay.claimedScore && v.framesPlayed == replay.frames.size();
    return v;
}

}  // namespace replay
