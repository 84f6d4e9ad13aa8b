#include "game/social/MOR_FacebookLeaderboard.h"

#include "engine/base/log.h"
#include "engine/ui/animation.h"
#include "engine/ui/animation_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/touch_group.h"
#include "game/kit/QEL_Function.h"
#include "game/social/MOR_Variable.h"
#include "game/social/friends_answer.h"
#include "game/state/GlobalVariable.h"

namespace {

template <class T>
T* widgetNamed(zen::ui::Widget* parent, const std::string& name) {
    return parent ? dynamic_cast<T*>(parent->findWidget(name)) : nullptr;
}

}  // namespace

MOR_FacebookLeaderboard::MOR_FacebookLeaderboard() {
    MOR_Variable* names = MOR_Variable::getInstance();
    zen::ui::TouchGroup* group = zen::ui::TouchGroup::create();
    addChild(group);
    if (zen::ui::Widget* root = zen::ui::loadLayout(names->fbLayoutFile)) {
        group->addWidget(root);
        auto* panel = widgetNamed<zen::ui::Widget>(root, names->fbPanelName);
        buttonFBLeaderboard_ = widgetNamed<zen::ui::Button>(panel, names->fbTabButtonName);
        buttonInvite_ = widgetNamed<zen::ui::Button>(panel, names->fbInviteButtonName);
        buttonRefresh_ = widgetNamed<zen::ui::Button>(panel, names->fbRefreshButtonName);
        listView_ = widgetNamed<zen::ui::ListView>(panel, names->fbListViewName);
        for (zen::ui::Button* b : {buttonFBLeaderboard_, buttonInvite_, buttonRefresh_})
            if (b)
                b->addTouchEventListener([this](zen::ui::Widget* sender, zen::ui::TouchEventType type) {
                    buttonClicked(sender, type);
                });
    }
    zen::ui::AnimationManager& animations = zen::ui::AnimationManager::instance();
    idleAnimation_ = animations.getAnimation(names->fbLayoutFile, names->fbIdleAnimation);
    if (idleAnimation_) idleAnimation_->play();
    openAnimation_ = animations.getAnimation(names->fbLayoutFile, names->fbOpenAnimation);
    closeAnimation_ = animations.getAnimation(names->fbLayoutFile, names->fbCloseAnimation);
    loadingAnimation_ = animations.getAnimation(names->fbLayoutFile, names->fbLoadingAnimation);
    loadingFinishAnimation_ = animations.getAnimation(names->fbLayoutFile, names->fbLoadingFinishAnimation);
    isOpen_ = false;
    isBusy_ = false;
    setBackKeyEnabled(true);
}

MOR_FacebookLeaderboard::~MOR_FacebookLeaderboard() {
    releaseRows();
}

void MOR_FacebookLeaderboard::addToLayer(zen::Layer* layer, int z) {
    layer->addChild(this, z);
    parentLayer_ = layer;
}

void MOR_FacebookLeaderboard::onBackKey() {
    showOrHideFacebook();
}

void MOR_FacebookLeaderboard::buttonClicked(zen::ui::Widget* sender, zen::ui::TouchEventType type) {
    if (isBusy_ || type != zen::ui::TouchEventType::Ended) return;
    if (sender == buttonFBLeaderboard_) {
        showOrHideFacebook();
    } else if (sender == buttonInvite_) {
        // The player's best score, the number the main menu shows.
        QEL_Function::inviteFacebookFriends(
            "I beat " + QEL_Function::to_string(static_cast<int>(GlobalVariable::getInstance()->bestScore)) +
            " scores. Can you ?");
    } else if (sender == buttonRefresh_) {
        loadLeaderboardData();
    }
}

void MOR_FacebookLeaderboard::showOrHideFacebook() {
    if (idleAnimation_) idleAnimation_->stop();
    zen::ui::Animation* slide = nullptr;
    if (isOpen_) {
        isOpen_ = false;
        slide = closeAnimation_;
    } else {
        isOpen_ = true;
        slide = openAnimation_;
    }
    isBusy_ = true;
    if (slide) slide->play([this] { stopAnimating(); });
}

void MOR_FacebookLeaderboard::stopAnimating() {
    isBusy_ = false;
    if (isOpen_) {
        if (parentLayer_) parentLayer_->setTouchEnabled(false);
        loadLeaderboardData();
    } else {
        if (parentLayer_) parentLayer_->setTouchEnabled(true);
        if (idleAnimation_) idleAnimation_->play();
    }
}

void MOR_FacebookLeaderboard::loadLeaderboardData() {
    QEL_Function::getFacebookLeaderboard(MOR_Variable::getInstance()->facebookAppId,
                                         static_cast<SocialDelegate*>(this));
    if (loadingAnimation_) loadingAnimation_->play();
}

void MOR_FacebookLeaderboard::socialSuccessed(std::string message, int code) {
    (void)code;
    zen::Result<std::vector<FriendScore>> answer = readFriendsAnswer(message);
    if (!answer) {
        zen::log("friends panel: unreadable answer: %s", answer.error().c_str());
    } else {
        releaseRows();
        for (FriendScore& row : *answer)
            rows_.push_back(zen::make<MOR_FBUserLeaderboard>(std::move(row.name), row.score));
        zen::log("size users : %lu", static_cast<unsigned long>(rows_.size()));
        refreshListView();
    }
    finishLoading();
}

void MOR_FacebookLeaderboard::socialFailed(std::string message, int code) {
    (void)message;
    (void)code;
    finishLoading();
}

void MOR_FacebookLeaderboard::refreshListView() {
    if (!listView_) return;
    listView_->removeAllItems();
    MOR_Variable* names = MOR_Variable::getInstance();
    for (const zen::Ref<MOR_FBUserLeaderboard>& row : rows_) {
        zen::ui::Widget* item = zen::ui::loadLayout(names->fbItemLayoutFile);
        if (!item) continue;
        if (auto* label = dynamic_cast<zen::ui::Label*>(item->findWidget(names->fbUserNameLabel)))
            label->setText(row->name);
        if (auto* label = dynamic_cast<zen::ui::Label*>(item->findWidget(names->fbUserScoreLabel)))
            label->setText(QEL_Function::to_string(row->score));
        listView_->pushBackItem(item);
    }
}

void MOR_FacebookLeaderboard::releaseRows() {
    rows_.clear();
}

void MOR_FacebookLeaderboard::finishLoading() {
    if (!loadingAnimation_) return;
    loadingAnimation_->stop();
    if (loadingFinishAnimation_) loadingFinishAnimation_->play();
}
