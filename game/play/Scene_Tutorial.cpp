#include "game/play/Scene_Tutorial.h"

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/actions.h"
#include "engine/scene/layer_color.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/play/Column.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Navigation.h"
#include "game/state/Util_SoundManager.h"

namespace {

constexpr float kIntroTime = 3.0f;
constexpr float kCaptionFadeIn = 1.0f;
constexpr float kCaptionFadeOut = 2.0f;
constexpr float kClosingFadeIn = 2.0f;
constexpr float kFailedScale = 3.0f;
constexpr std::uint8_t kDimAlpha = 200;

constexpr const char* kTapCaption = "Tutorial 1\nTap";
constexpr const char* kSlideCaption = "Tutorial 2\nSlide";
constexpr const char* kBothCaption = "Tutorial 2\nGame";
constexpr const char* kClosingText = "Congratulation\nLet's Play";
constexpr const char* kFailedText = "Failed";

QEL_ClickSprite* hiddenButton(const char* frame, zen::Vec2 at, QEL_ClickSpriteDelegate* delegate) {
    QEL_ClickSprite* b = QEL_ClickSprite::createWithSpriteFrameName(frame);
    b->setPosition(at);
    b->delegate = delegate;
    b->setVisible(false);
    return b;
}

}  // namespace

Scene_Tutorial::Scene_Tutorial() {
    screenSize = winSize;
    const float w = screenSize.width;
    const float h = screenSize.height;
    setBackKeyEnabled(true);
    remaining = kTapSuccesses;
    step = 0;
    failed = false;

    zen::Sprite* background = zen::Sprite::createWithSpriteFrameName("gameplay_bg.png");
    background->setPosition(w / 2, h / 2);
    addChild(background);

    backButton = QEL_ClickSprite::createWithSpriteFrameName("about_back.png");
    backButton->setPosition(w - backButton->contentSize().width / 2, h - 40);
    backButton->delegate = this;
    addClickedSprite(backButton);

    inputLocked = true;

    const std::string& font = GlobalVariable::getInstance()->wordFont;
    messageLabel = zen::LabelBMFont::create(kTapCaption, font, 0.0f, zen::TextAlign::Center);
    messageLabel->setPosition(w / 2, 2 * h / 3);
    messageLabel->setOpacity(0);
    messageLabel->setVisible(false);
    addChild(messageLabel);

    counterLabel = zen::LabelBMFont::create("", font, 0.0f, zen::TextAlign::Center);
    counterLabel->setPosition(w / 2, h / 2);
    counterLabel->setVisible(false);
    addChild(counterLabel);
    showRemaining();

    // Left in the tree once it has faded: it is transparent from then on.
    zen::Sprite* intro = zen::Sprite::createWithSpriteFrameName("Tutorial.png");
    intro->setPosition(w / 2, h / 2);
    addChild(intro);
    intro->runAction(zen::Sequence::create(zen::FadeOut::create(kIntroTime),
                                           zen::CallFunc::create([this] { tutorialTap(); })));

    dimLayer = zen::LayerColor::create({0, 0, 0, kDimAlpha}, w, h);
    dimLayer->setVisible(false);
    addChild(dimLayer);

    tryAgainButton = hiddenButton("button_tryagain.png", {w / 5, h / 2}, this);
    addClickedSprite(tryAgainButton);
    noButton = hiddenButton("button_no.png", {4 * w / 5, h / 2}, this);
    addClickedSprite(noButton);
    setPreferredFocus(tryAgainButton);

    slideLayer = zen::autoreleased<SlideLayer>();
    slideLayer->delegate = this;
    slideLayer->setPosition(0, 0);
    addChild(slideLayer);

    tapLayer = zen::autoreleased<TapLayer>();
    tapLayer->delegate = this;
    tapLayer->setPosition(w - kColumnWidth, 0);
    addChild(tapLayer);

    slideLayer->setVisible(false);
    tapLayer->setVisible(false);
    slideLayer->stopGame();
    tapLayer->stopGame();
}

// --- Steps ------------------------------------------------------------------
//
// A new text on the message label stops the fade still running on it: a
// quick player ends a step, or misses, before the previous caption has
// faded out, and the old fade would otherwise keep writing the opacity.
// No step caption can be cut short this way, since both columns are
// stopped while one runs.

void Scene_Tutorial::tutorialTap() {
    inputLocked = false;
    messageLabel->setVisible(true);
    messageLabel->setString(kTapCaption);
    messageLabel->stopAllActions();
    messageLabel->runAction(
        zen::Sequence::create(zen::FadeIn::create(kCaptionFadeIn), zen::FadeOut::create(kCaptionFadeOut)));
    counterLabel->setVisible(true);
    tapLayer->setVisible(true);
    tapLayer->startGame(true);
}

void Scene_Tutorial::tutorialSlide() {
    step = 1;
    slideLayer->setVisible(true);
    slideLayer->startGame(true);
}

void Scene_Tutorial::tutorialGame() {
    step = 2;
    tapLayer->setVisible(true);
    tapLayer->startGame(true);
    slideLayer->setVisible(true);
    slideLayer->startGame(true);
}

void Scene_Tutorial::showCaption(const char* text, void (Scene_Tutorial::*next)()) {
    messageLabel->setString(text);
    messageLabel->setOpacity(0);
    messageLabel->stopAllActions();
    messageLabel->runAction(zen::Sequence::create(zen::FadeIn::create(kCaptionFadeIn),
                                                  zen::FadeOut::create(kCaptionFadeOut),
                                                  zen::CallFunc::create([this, next] { (this->*next)(); })));
}

// --- Reports from the columns -----------------------------------------------

void Scene_Tutorial::gameplayAddScore(zen::Point, long) {
    if (inputLocked) return;
    if (--remaining <= 0) {
        remaining = 0;
        finishStep();
    }
    showRemaining();
}

void Scene_Tutorial::finishStep() {
    switch (step) {
        case 0:
            remaining = kSlideSuccesses;
            tapLayer->setVisible(false);
            tapLayer->stopGame();
            showCaption(kSlideCaption, &Scene_Tutorial::tutorialSlide);
            break;
        case 1:
            remaining = kBothSuccesses;
            slideLayer->setVisible(false);
            slideLayer->stopGame();
            showCaption(kBothCaption, &Scene_Tutorial::tutorialGame);
            break;
        default:
            // Nothing follows: the screen stays until the player leaves.
            tapLayer->stopGame();
            slideLayer->stopGame();
            tapLayer->setVisible(false);
            slideLayer->setVisible(false);
            messageLabel->setString(kClosingText);
            messageLabel->stopAllActions();
            messageLabel->runAction(zen::FadeIn::create(kClosingFadeIn));
            break;
    }
}

void Scene_Tutorial::gameplayFailed() {
    failed = true;
    counterLabel->setString("");

    tapLayer->setVisible(false);
    tapLayer->stopGame();
    slideLayer->setVisible(false);
    slideLayer->stopGame();

    messageLabel->setString(kFailedText);
    messageLabel->setPosition(screenSize.width / 2, 2 * screenSize.height / 3);
    messageLabel->setScale(kFailedScale);
    messageLabel->stopAllActions();
    messageLabel->runAction(
        zen::Sequence::create(zen::FadeIn::create(kCaptionFadeIn), zen::FadeOut::create(kCaptionFadeOut)));

    dimLayer->setVisible(true);
    tryAgainButton->setVisible(true);
    noButton->setVisible(true);
    setFocusOverlay({tryAgainButton, noButton});
}

void Scene_Tutorial::showRemaining() {
    textBuilder.str("");
    textBuilder.clear();
    if (remaining != 0 && !failed) textBuilder << remaining << 'x';
    counterLabel->setString(textBuilder.str());
}

// --- Buttons ----------------------------------------------------------------

void Scene_Tutorial::clickSpriteClicked(QEL_ClickSprite* sprite) {
    Util_SoundManager::getInstance()->playClickSound();
    if (sprite == tryAgainButton) {
        // The failed step starts again from its full count; the steps before
        // it are not repeated.
        messageLabel->setScale(1.0f);
        failed = false;
        dimLayer->setVisible(false);
        tryAgainButton->setVisible(false);
        noButton->setVisible(false);
        setFocusOverlay({});
        remaining = kTapSuccesses;
        if (step == 0) {
            tutorialTap();
        } else if (step == 1) {
            tutorialSlide();
        } else {
            remaining = kBothSuccesses;
            tutorialGame();
        }
        showRemaining();
    } else if (sprite == noButton || sprite == backButton) {
        Navigation::current().back();
    }
}

void Scene_Tutorial::onBackKey() {
    Navigation::current().back();
}
