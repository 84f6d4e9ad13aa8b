#include "replay/in_game_replays.h"

#include "engine/scene/director.h"
#include "game/app/ScreenTable.h"

namespace replay {
namespace {

// How long the watched round's game-over screen stays: its score is seen.
constexpr int kEndingFrames = 90;

}  // namespace

InGameReplays::InGameReplays(Recorder recorder, std::string folder)
    : folder_(std::move(folder)), keeper_(recorder, folder_) {}

InGameReplays::~InGameReplays() {
    finish();
}

void InGameReplays::watchAtStart(Replay round) {
    atStart_ = std::move(round);
    endAfterWatching_ = true;
}

void InGameReplays::afterLaunch() {
    if (atStart_) {
        watch(*atStart_);
        return;
    }
    keeper_.install();
}

void InGameReplays::finish() {
    if (watch_) watch_->end();
    watch_.reset();
    keeper_.uninstall();
}

float InGameReplays::frameStep(float measured) {
    if (watching() && watch_->finished()) {
        if (endingFrames_ == 0) endingFrames_ = kEndingFrames;
        if (--endingFrames_ == 0) stopWatching();
    }
    return watching() ? watch_->nextFrame(measured) : measured;
}

bool InGameReplays::offering() const {
    return !watching() && !endAfterWatching_ && lastRound() && screenOnShow() == Screen::GameOver;
}

void InGameReplays::watch(const Replay& round) {
    if (watching()) return;
    keeper_.uninstall();
    watch_.emplace(round);
    endingFrames_ = 0;
    watch_->begin();
}

void InGameReplays::stopWatching() {
    if (!watching()) return;
    watch_->end();
    watch_.reset();
    if (endAfterWatching_) {
        zen::Director::instance().end();
        return;
    }
    keeper_.install();
}

}  // namespace replay
