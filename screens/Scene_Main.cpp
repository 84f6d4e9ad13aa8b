#include "screens/Scene_Main.h"

#include "app/GlobalVariable.h"
#include "app/Util_SceneController.h"
#include "app/Util_SoundManager.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "kit/QEL_ClickSprite.h"
#include "kit/QEL_Function.h"

Scene_Main::Scene_Main() {
    setBackKeyEnabled(true);
    const float w = winSize.width, h = winSize.height;

    zen::Sprite* background = zen::Sprite::createWithSpriteFrameName("menu_bg.png");
    background->setPosition({w * 0.5f, h * 0.5f});
    addChild(background);
    zen::Sprite* logo = zen::Sprite::createWithSpriteFrameName("Logo.png");
    logo->setPosition({w * 0.5f, h * 0.72f});
    addChild(logo);

    GlobalVariable* state = GlobalVariable::getInstance();
    playButton = QEL_ClickSprite::createWithSpriteFrameName("gameplay_tapcircle.png");
    playButton->setPosition({w * 0.5f, h * 0.3f});
    playButton->addTextLabel("PLAY", state->wordFont, zen::kWhite);
    tutorialButton = QEL_ClickSprite::createWithSpriteFrameName("button_tutorial.png");
    tutorialButton->setPosition({w * 0.2f, h * 0.3f});
    aboutButton = QEL_ClickSprite::createWithSpriteFrameName("button_about.png");
    aboutButton->setPosition({w * 0.8f, h * 0.3f});
    for (QEL_ClickSprite* b : {playButton, tutorialButton, aboutButton}) {
        b->delegate = this;
        addClickedSprite(b);
    }

    zen::LabelBMFont* best = zen::LabelBMFont::create(
        "BEST " + QEL_Function::to_string(static_cast<int>(state->bestScore)) + "   GOAL " +
            QEL_Function::to_string(static_cast<int>(state->goal)),
        state->wordFont);
    best->setPosition({w * 0.5f, h * 0.08f});
    addChild(best);

    Util_SoundManager::getInstance()->playBackgroundMain();
}

void Scene_Main::clickSpriteClicked(QEL_ClickSprite* sprite) {
    Util_SoundManager::getInstance()->playClickSound();
    Util_SceneController* scenes = Util_SceneController::getInstance();
    if (sprite == playButton) {
        Util_SoundManager::getInstance()->stopAllSoundAndMusic();
        scenes->showGameplayScene();
    } else if (sprite == tutorialButton) {
        scenes->showTutorialScene();
    } else if (sprite == aboutButton) {
        scenes->showAboutScene();
    }
}

void Scene_Main::onBackKey() { Util_SceneController::getInstance()->back(); }
