#include "progress/Scene_GameOver.h"

#include "app/GlobalVariable.h"
#include "app/Util_SceneController.h"
#include "app/Util_SoundManager.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/storage/settings_store.h"
#include "kit/QEL_ClickSprite.h"
#include "kit/QEL_Function.h"

Scene_GameOver::Scene_GameOver() {
    setBackKeyEnabled(true);
    const float w = winSize.width, h = winSize.height;
    GlobalVariable* state = GlobalVariable::getInstance();
    const bool newBest = state->setScore(state->lastScore);
    if (newBest) zen::settings().flush();

    zen::Sprite* background = zen::Sprite::createWithSpriteFrameName("gameover_bg.png");
    background->setPosition({w * 0.5f, h * 0.5f});
    addChild(background);
    zen::Sprite* scoreBox = zen::Sprite::createWithSpriteFrameName("scoregameover_bg.png");
    scoreBox->setPosition({w * 0.5f, h * 0.62f});
    addChild(scoreBox);
    zen::LabelBMFont* score =
        zen::LabelBMFont::create(QEL_Function::to_string(static_cast<int>(state->lastScore)), state->scoreFont);
    score->setPosition(scoreBox->position());
    addChild(score);
    zen::LabelBMFont* best = zen::LabelBMFont::create(
        newBest ? std::string("NEW BEST") : "BEST " + QEL_Function::to_string(static_cast<int>(state->bestScore)),
        state->wordFont);
    best->setPosition({w * 0.5f, h * 0.42f});
    addChild(best);

    tryAgainButton = QEL_ClickSprite::createWithSpriteFrameName("button_tryagain.png");
    tryAgainButton->setPosition({w * 0.35f, h * 0.2f});
    menuButton = QEL_ClickSprite::createWithSpriteFrameName("button_no.png");
    menuButton->setPosition({w * 0.65f, h * 0.2f});
    for (QEL_ClickSprite* b : {tryAgainButton, menuButton}) {
        b->delegate = this;
        addClickedSprite(b);
    }

    Util_SoundManager::getInstance()->playBackgroundMain();
    Util_SoundManager::getInstance()->playGameOverSound();
}

void Scene_GameOver::clickSpriteClicked(QEL_ClickSprite* sprite) {
    Util_SoundManager::getInstance()->playClickSound();
    if (sprite == tryAgainButton) {
        Util_SceneController::getInstance()->showGameplayScene();
    } else if (sprite == menuButton) {
        onBackKey();
    }
}

void Scene_GameOver::onBackKey() {
    // Clearing comes before the main scene is shown; a retry goes straight to gameplay without it.
    Util_SceneController::getInstance()->clear();
    Util_SceneController::getInstance()->showMainScene();
}
