#include "game/play/TapLayer.h"

#include <algorithm>

#include "engine/nodes/label_bmfont.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/actions.h"
#include "engine/scene/layer_color.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/play/Column.h"
#include "game/play/GameplayDelegate.h"
#include "game/state/GlobalVariable.h"

TapLayer::TapLayer() : ColumnCountdown(kTapTiming, kTapTiming.targetSeconds) {
    const float h = winSize.height;
    setContentSize({kColumnWidth, h});

    warningFlash = createColumnWarning(h);
    addChild(warningFlash);

    // A picture only: the whole column is the target, so it is not registered.
    tapCircle = QEL_ClickSprite::createWithSpriteFrameName("gameplay_tapcircle.png");
    tapCircle->setPosition(warningFlash->contentSize().width * 0.5f, h / 3.0f);
    addChild(tapCircle);

    tapParticle = zen::ParticleSystem::create("particle/particle_tap.plist");
    tapParticle->setPosition(tapCircle->position());
    tapParticle->setVisible(false);
    addChild(tapParticle);

    hintLabel = zen::LabelBMFont::create("tap", GlobalVariable::getInstance()->wordFont);
    hintLabel->setPosition(tapCircle->position().x, h - 30.0f);
    addChild(hintLabel);

    setTouchEnabled(false);
}

void TapLayer::startGame(bool tutorial) {
    setTouchEnabled(true);
    showColumnHint(*hintLabel, startCount, tutorial);
    isFirstTarget = true;
    generateTimeAgain();
    scheduleUpdate();
}

void TapLayer::stopGame() {
    setTouchEnabled(false);
    unscheduleUpdate();
}

void TapLayer::generateTimeAgain() {
    dealTarget();
    tapCircle->setOpacity(0);
    tapCircle->setVisible(true);
    isTapped = false;
    warningFlash->setVisible(false);
}

void TapLayer::hideParticle() {
    tapParticle->setVisible(false);
}

void TapLayer::update(float dt) {
    if (isTapped) {
        if (pauseEnds(dt)) generateTimeAgain();
        return;
    }
    countDown(dt);
    const float ratio = timeLeft / timeLimit;
    const int fade = 275 - static_cast<int>(static_cast<double>(ratio) * 255.0);
    tapCircle->setOpacity(static_cast<std::uint8_t>(std::clamp(fade, 0, 255)));
    tapCircle->setVisible(true);
    if (warningFallsDue()) warningFlash->setVisible(true);
    if (ranOut()) {
        unscheduleUpdate();
        if (delegate) delegate->gameplayFailed();
    }
}

void TapLayer::onTouchesBegan(const std::vector<zen::Touch*>& touches) {
    const auto point = chooseColumnTouch(touches, position().x);
    if (!point || !isInsideColumn(point->x, position().x) || isTapped) return;
    isTapped = true;
    const zen::Point at{tapCircle->position().x + position().x, tapCircle->position().y};
    const long points = static_cast<long>(timeLeft * 10.0f);
    if (delegate) delegate->gameplayAddScore(at, points);
    tapCircle->setVisible(false);
    warningFlash->setVisible(false);
    isWarned = false;
    tapParticle->setVisible(true);
    tapParticle->resetSystem();
    tapParticle->runAction(zen::DelayTime::create(0.2f));
}
