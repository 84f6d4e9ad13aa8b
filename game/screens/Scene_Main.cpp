#include "game/screens/Scene_Main.h"

#include <build_settings.h>

#include "engine/base/log.h"
#include "engine/base/message_box.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "game/kit/QEL_ButtonFactory.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_Function.h"
#include "game/kit/QEL_LinkButtons.h"
#include "game/kit/QEL_ToggleSprite.h"
#include "game/play/GameSpriteSheet.h"
#include "game/social/MOR_FacebookLeaderboard.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Navigation.h"
#include "game/state/Util_SoundManager.h"

namespace {

constexpr float kBestScoreFontSize = 30.43f;
constexpr float kGoalScale = 0.7f;
constexpr int kFriendsPanelZ = 1000;

}  // namespace

Scene_Main::Scene_Main() {
    setBackKeyEnabled(true);
    loadGameSpriteSheet();
    const float W = winSize.width, H = winSize.height;
    GlobalVariable* state = GlobalVariable::getInstance();

    const auto clickSprite = [this](const char* frame) {
        QEL_ClickSprite* sprite = QEL_ClickSprite::createWithSpriteFrameName(frame);
        sprite->delegate = this;
        return sprite;
    };
    // Placed before registering: some positions depend on the sprite's size.
    const auto add = [this](QEL_ClickSprite* sprite, zen::Vec2 at) {
        sprite->setPosition(at);
        addClickedSprite(sprite);
    };

    zen::Sprite* background = zen::Sprite::createWithSpriteFrameName("menu_bg.png");
    background->setPosition({W * 0.5f, H * 0.5f});
    addChild(background, 0);

    zen::Sprite* logo = zen::Sprite::createWithSpriteFrameName("Logo.png");
    logo->setPosition({402.0f, 286.0f});
    background->addChild(logo);

    zen::Sprite* bestBox = zen::Sprite::createWithSpriteFrameName("highscore_bg.png");
    bestBox->setPosition({722.31f, 436.81f});
    background->addChild(bestBox);

    zen::LabelTTF* bestLabel = zen::LabelTTF::create(
        QEL_Function::to_string(static_cast<int>(state->bestScore)), state->textFont, kBestScoreFontSize);
    bestLabel->setPosition({724.27f, 433.45f});
    background->addChild(bestLabel);

    goalLabel = zen::LabelBMFont::create("goal : " + QEL_Function::to_string(static_cast<int>(state->goal)),
                                         state->wordFont);
    goalLabel->setScale(kGoalScale);
    goalLabel->setPosition({bestLabel->position().x, bestLabel->position().y - 40.0f});
    background->addChild(goalLabel);

    playButton = clickSprite("play_sliderarea.png");
    add(playButton, {402.39f, 156.8f});

    achievementButton = clickSprite("button_achievement.png");
    const zen::Size achievementSize = achievementButton->contentSize();
    add(achievementButton, {achievementSize.width * 0.5f + 10.0f, H - achievementSize.height * 0.5f});
    // Until the player opens the achievement view, a sparkle marks news there.
    if (state->isGetNewAchievement()) {
        zen::ParticleSystem* sparkle = zen::ParticleSystem::create("particle/particle_achievement.plist");
        sparkle->setPosition(achievementButton->position());
        addChild(sparkle, 0);
    }

    loginButton = clickSprite("button_login.png");
    add(loginButton, {W * 0.5f, H - loginButton->contentSize().height * 0.5f});

    tutorialButton = clickSprite("button_tutorial.png");
    add(tutorialButton, {W * 0.5f - 100.0f, 27.5f});

    moreGamesButton = QEL_ButtonFactory::createMoreGamesButtonWithSpriteFrameName(
        "button_moregames.png", this, this, {W * 0.5f + 100.0f, 27.5f});

    leaderboardButton = clickSprite("button_leaderboard.png");
    add(leaderboardButton, {402.5f, 88.0f});

    aboutButton = clickSprite("button_about.png");
    add(aboutButton, {729.09f, 56.17f});

    const zen::Vec2 about = aboutButton->position();
    twitterPageButton = QEL_ButtonFactory::createTwitterPageButtonWithSpriteFrameName(
        "button_twitter_.png", this, this, {about.x, about.y + 100.0f});
    facebookPageButton = QEL_ButtonFactory::createFacebookPageButtonWithSpriteFrameName(
        "button_facebook_.png", this, this, {about.x, twitterPageButton->position().y + 100.0f});

    soundToggle = QEL_ToggleSprite::create();
    soundToggle->addChild(QEL_ClickSprite::createWithSpriteFrameName("SoundOn.png"));
    soundToggle->addChild(QEL_ClickSprite::createWithSpriteFrameName("SoundOff.png"));
    soundToggle->setPosition({68.16f, 56.17f});
    addToggle(soundToggle);
    soundToggle->setActiveIndex(Util_SoundManager::getInstance()->soundOn ? 0 : 1);
    soundToggle->delegate = this;

    if (state->isLogin) {
        addFriendsPanel();
        loginButton->setVisible(false);
    }

    Util_SoundManager::getInstance()->playBackgroundMain();
}

Scene_Main::~Scene_Main() = default;

void Scene_Main::addFriendsPanel() {
    // The panel starts autoreleased; the menu's child list keeps it.
    auto* panel = zen::autoreleased<MOR_FacebookLeaderboard>();
    panel->addToLayer(this, kFriendsPanelZ);
}

void Scene_Main::clickSpriteClicked(QEL_ClickSprite* sprite) {
    Util_SoundManager::getInstance()->playClickSound();
    if (sprite == playButton) {
        showGameplayScene();
    } else if (sprite == tutorialButton) {
        showTutorialScene();
    } else if (sprite == aboutButton) {
        showAboutScene();
    } else if (sprite == leaderboardButton) {
        QEL_Function::showLeaderboard(std::string(zintrel::build::kLeaderboardId));
    } else if (sprite == achievementButton) {
        QEL_Function::showAchievement();
    } else if (sprite == loginButton) {
        QEL_Function::loginFacebook(static_cast<SocialDelegate*>(this));
    }
}

void Scene_Main::toggleSpriteValueChange(QEL_ToggleSprite* toggle, int index) {
    Util_SoundManager::getInstance()->playClickSound();
    if (toggle == soundToggle) turnOnOffSound(index == 0);
}

void Scene_Main::turnOnOffSound(bool on) {
    Util_SoundManager* sound = Util_SoundManager::getInstance();
    sound->soundOn = on;
    sound->save();
    if (on)
        sound->playBackgroundMain();
    else
        sound->stopAllSoundAndMusic();
}

void Scene_Main::showGameplayScene() {
    // The round brings its own music; the menu's must not run under it.
    Util_SoundManager::getInstance()->stopAllSoundAndMusic();
    Navigation::current().show(Screen::Gameplay);
}

void Scene_Main::showTutorialScene() {
    Navigation::current().show(Screen::Tutorial);
}

void Scene_Main::showAboutScene() {
    Navigation::current().show(Screen::About);
}

void Scene_Main::socialSuccessed(std::string message, int /*code*/) {
    zen::log("succeed : %s", message.c_str());
    GlobalVariable* state = GlobalVariable::getInstance();
    state->isLogin = true;
    state->saveSetting();
    addFriendsPanel();
    loginButton->setVisible(false);
}

void Scene_Main::socialFailed(std::string message, int /*code*/) {
    zen::messageBox(message, "Failed");
}

void Scene_Main::onBackKey() {
    Navigation::current().back();
}
