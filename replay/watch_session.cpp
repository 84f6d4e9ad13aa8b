#include "replay/watch_session.h"

#include "bridge/platform_channel.h"
#include "engine/scene/engine_random.h"
#include "engine/storage/settings_store.h"
#include "game/app/Util_SceneController.h"
#include "game/state/GlobalVariable.h"
#include "replay/round_state.h"

namespace replay {

// What watching may change and gets back afterwards.
struct WatchSession::Saved {
    RoundStart profile;  // as a recording keeps it
    std::int32_t lastScore;
    bool isLogin;
    std::array<std::uint16_t, 3> gameRandom;
    zen::EngineRandom::State engineRandom;
    bridge::PlatformChannel* channel;
};

WatchSession::WatchSession(Replay round) : round_(std::move(round)), player_(round_) {}

WatchSession::~WatchSession() {
    end();
}

void WatchSession::begin() {
    if (saved_) return;
    const GlobalVariable* game = GlobalVariable::getInstance();
    saved_ = std::make_unique<Saved>(Saved{{},
                                           game->lastScore,
                                           game->isLogin,
                                           gameRandomState(),
                                           zen::engineRandom().state(),
                                           bridge::setPlatformChannel(nullptr)});
    captureProfile(saved_->profile);
    zen::settings().holdInMemory();
    player_.buildRound();
}

float WatchSession::nextFrame(float measured) {
    if (!shown_) {
        shown_ = true;
        return measured;
    }
    if (next_ == 0) player_.roundShown();
    if (finished()) return measured;
    return player_.feed(next_++);
}

bool WatchSession::finished() const {
    return shown_ && (next_ >= player_.frames() || (next_ > 0 && !player_.playing()));
}

void WatchSession::end() {
    if (!saved_) return;
    const std::unique_ptr<Saved> s = std::move(saved_);
    zen::settings().release();
    applyProfile(s->profile);
    GlobalVariable* game = GlobalVariable::getInstance();
    game->lastScore = s->lastScore;
    game->isLogin = s->isLogin;
    restoreGameRandom(s->gameRandom);
    zen::engineRandom().restore(s->engineRandom);
    bridge::setPlatformChannel(s->channel);
    Util_SceneController* screens = Util_SceneController::getInstance();
    screens->sceneStack.clear();
    screens->currentSceneId = Util_SceneController::kNone;
    screens->show(Screen::Main);
}

}  // namespace replay
