#include "game/screens/Scene_GameOver.h"

#include <build_settings.h>

#include <cstddef>

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/actions.h"
#include "engine/storage/settings_store.h"
#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_ButtonFactory.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_Function.h"
#include "game/kit/QEL_Function_Messages.h"
#include "game/kit/QEL_LinkButtons.h"
#include "game/screens/Util_Dialog.h"
#include "game/social/MOR_FacebookLeaderboard.h"
#include "game/state/AchievementTable.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Navigation.h"
#include "game/state/Util_SoundManager.h"

namespace {

constexpr float kToastSeconds = 2.0f;

int finalScore() {
    return static_cast<int>(GlobalVariable::getInstance()->lastScore);
}

zen::Sprite* addFrame(zen::Node* parent, const char* frame, zen::Vec2 at) {
    zen::Sprite* s = zen::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

// The share text of both networks, without its link.
std::string scoreMessage(int score) {
    return "My Score is " + QEL_Function::to_string(score) + "! #Zintrel. ";
}

}  // namespace

Scene_GameOver::Scene_GameOver() {
    GlobalVariable* state = GlobalVariable::getInstance();
    const int score = finalScore();

    addFrame(this, "gameover_bg.png", {winSize.width * 0.5f, winSize.height * 0.5f});
    addFrame(this, "scoregameover_bg.png", {401.0f, 424.8f});
    scoreLabel = zen::LabelBMFont::create(QEL_Function::to_string(score), state->scoreFont);
    scoreLabel->setPosition({401.0f, 424.8f});
    addChild(scoreLabel);
    addFrame(this, "textgameover_bg.png", {401.0f, 338.39f});
    zen::LabelTTF* question =
        zen::LabelTTF::create("How resistant is your brain ?", "fonts/HoboBT.ttf", 21.5f);
    question->setPosition({401.0f, 338.39f});
    addChild(question);

    const auto button = [this](const char* frame, zen::Vec2 at) {
        QEL_ClickSprite* b = QEL_ClickSprite::createWithSpriteFrameName(frame);
        b->setPosition(at);
        b->delegate = this;
        addClickedSprite(b);
        return b;
    };
    facebookButton = button("button_facebook.png", {401.0f, 258.2f});
    twitterButton = button("button_twitter.png", {401.0f, 154.2f});
    rateButton = QEL_ButtonFactory::createRateMeButtonWithSpriteFrameName("button_rate.png", this, this,
                                                                          {401.0f, 52.59f});
    tryAgainButton = button("button_tryagain.png", {188.0f, 156.81f});
    noButton = button("button_no.png", {614.77f, 156.81f});
    setPreferredFocus(tryAgainButton);

    isNewBest = state->setScore(score);
    // The best score is the one thing a player would miss after a crash.
    if (isNewBest) zen::settings().flush();

    Util_SoundManager::getInstance()->playBackgroundMain();
    Util_SoundManager::getInstance()->playGameOverSound();

    // A tap meant for the round's last target must not press a button.
    setTouchEnabled(false);
    setBackKeyEnabled(true);

    const QEL_ApplicationVariable& links = *QEL_ApplicationVariable::getInstance();
    QEL_Function::showChartBoost(links.chartboostAppId, links.chartboostAppSignature);

    if (state->isLogin) {
        // The screen's child list keeps the panel.
        zen::autoreleased<MOR_FacebookLeaderboard>()->addToLayer(this, 1000);
        QEL_Function::submitFacebookScore(score);
    }
}

Scene_GameOver::~Scene_GameOver() = default;

void Scene_GameOver::onEnter() {
    QEL_ParentLayer::onEnter();
    if (isNewBest) {
        zen::ParticleSystem* highscore = zen::ParticleSystem::create("particle/particle_highscore.plist");
        highscore->setPosition(scoreLabel->position());
        addChild(highscore);
    }

    GlobalVariable* state = GlobalVariable::getInstance();
    const int unlocked = state->isGetAchievement(finalScore(), false);
    if (unlocked >= 0) {
        const Entity_Achievement& record = *state->achievements[static_cast<std::size_t>(unlocked)];
        Util_Dialog::showToast(record.title + " achieved", kToastSeconds);
        state->saveAchievement();
        submitAchievement(record);
    }

    runAction(zen::Sequence::create(zen::DelayTime::create(1.0f),
                                    zen::CallFunc::create([this] { touchEnabled(); })));
}

void Scene_GameOver::touchEnabled() {
    setTouchEnabled(true);
}

void Scene_GameOver::clickSpriteClicked(QEL_ClickSprite* sprite) {
    Util_SoundManager::getInstance()->playClickSound();
    const std::string& store = QEL_ApplicationVariable::getInstance()->googlePlayUrl;
    if (sprite == tryAgainButton) {
        Navigation::current().show(Screen::Gameplay);
    } else if (sprite == noButton) {
        onBackKey();
    } else if (sprite == facebookButton) {
        const std::string message = scoreMessage(finalScore()) + std::string(zintrel::build::kShortWebLink);
        QEL_Function::shareFeedToFacebook(message, "Zintrel", "Got New Score",
                                          "Break your brain and your thumb. Maybe your screen too." + message,
                                          store, std::string(zintrel::build::kIconUrl));
    } else if (sprite == twitterButton) {
        qel::sendAction(qel::message::shareFeedToTwitter(scoreMessage(finalScore()) + store));
    }
}

void Scene_GameOver::onBackKey() {
    Navigation::current().clear();
    Navigation::current().show(Screen::Main);
}

void Scene_GameOver::socialSuccessed(std::string message, int code) {
    (void)code;
    Util_Dialog::showToast(message, kToastSeconds);
}

void Scene_GameOver::socialFailed(std::string message, int code) {
    (void)code;
    Util_Dialog::showToast(message, kToastSeconds);
}
