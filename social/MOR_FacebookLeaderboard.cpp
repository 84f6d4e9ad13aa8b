#include "social/MOR_FacebookLeaderboard.h"

MOR_FacebookLeaderboard::MOR_FacebookLeaderboard() {
    autorelease();
    setBackKeyEnabled(true);
}

MOR_FacebookLeaderboard::~MOR_FacebookLeaderboard() { releaseRows(); }

void MOR_FacebookLeaderboard::addToLayer(zen::Layer* layer, int z) {
    parentLayer_ = layer;
    layer->addChild(this, z);
}

void MOR_FacebookLeaderboard::showOrHideFacebook() {}
void MOR_FacebookLeaderboard::stopAnimating() {}
void MOR_FacebookLeaderboard::loadLeaderboardData() {}
void MOR_FacebookLeaderboard::refreshListView() {}
void MOR_FacebookLeaderboard::onBackKey() { showOrHideFacebook(); }
void MOR_FacebookLeaderboard::buttonClicked(zen::ui::Widget*, zen::ui::TouchEventType) {}
void MOR_FacebookLeaderboard::socialSuccessed(std::string, int) {}
void MOR_FacebookLeaderboard::socialFailed(std::string, int) {}

void MOR_FacebookLeaderboard::releaseRows() {
    for (MOR_FBUserLeaderboard* row : rows_) row->release();
    rows_.clear();
}

void MOR_FacebookLeaderboard::finishLoading() {}
