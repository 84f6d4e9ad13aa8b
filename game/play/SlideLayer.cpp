#include "game/play/SlideLayer.h"

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/actions.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/touch.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_Function.h"
#include "game/play/Column.h"
#include "game/play/GameplayDelegate.h"
#include "game/state/GlobalVariable.h"

SlideLayer::SlideLayer() : ColumnCountdown(kSlideTiming, 0.0f) {
    const float h = winSize.height;
    setContentSize({kColumnWidth, h});

    warningFlash = createColumnWarning(h);
    addChild(warningFlash);

    slideArea = zen::Sprite::createWithSpriteFrameName("gameplay_slidearea.png");
    slideArea->setPosition(warningFlash->contentSize().width * 0.5f, h / 3.0f);
    addChild(slideArea);

    sweepBar = zen::Sprite::createWithSpriteFrameName("gameplay_slidemovement.png");
    sweepBar->setAnchorPoint({0.5f, 0.0f});
    sweepBar->setPosition(slideArea->position().x, 0.0f);
    addChild(sweepBar);

    arrow = zen::Sprite::createWithSpriteFrameName("gameplay_arrow.png");
    arrow->setPosition(slideArea->position().x, h - 100.0f);
    addChild(arrow);

    // A picture only: the widened knob test below replaces click routing.
    slider = QEL_ClickSprite::createWithSpriteFrameName("gameplay_slider.png");
    slider->setPosition(slideArea->position().x, slideArea->position().y);
    addChild(slider);

    slideParticle = zen::ParticleSystem::create("particle/particle_slide.plist");
    slideParticle->setPosition(slideArea->position().x, trackBottom());
    addChild(slideParticle);

    successParticle = zen::ParticleSystem::create("particle/particle_slide_success.plist");
    successParticle->setVisible(false);
    addChild(successParticle);

    hintLabel = zen::LabelBMFont::create("slide", GlobalVariable::getInstance()->wordFont);
    hintLabel->setPosition(slideArea->position().x, h - 30.0f);
    addChild(hintLabel);

    const float knobHalf = slider->contentSize().height / 2.0f;
    minY = trackBottom() + knobHalf;
    maxY = trackTop() - knobHalf;

    setSliderToBottom();
    setTouchEnabled(false);
}

float SlideLayer::trackBottom() const {
    return slideArea->position().y - slideArea->contentSize().height / 2.0f;
}
float SlideLayer::trackTop() const {
    return slideArea->position().y + slideArea->contentSize().height / 2.0f;
}

void SlideLayer::startGame(bool tutorial) {
    setTouchEnabled(true);
    showColumnHint(*hintLabel, startCount, tutorial);
    slideParticle->setPositionY(trackBottom());
    setSliderToBottom();
    isSucceeded = false;
    isDragging = false;
    isFirstTarget = true;
    direction = QEL_Function::random(0, 5) <= 2 ? -1 : 1;
    generateTimeAgain();
    scheduleUpdate();
}

void SlideLayer::stopGame() {
    setTouchEnabled(false);
    unscheduleUpdate();
}

void SlideLayer::generateTimeAgain() {
    dealTarget();
    isSucceeded = false;
    warningFlash->setVisible(false);
    sweepBar->setVisible(true);
    arrow->setVisible(true);
    if (direction == -1) {
        sweepBar->setScale(-1.0f);
        arrow->setScale(1.0f);
        setSliderToBottom();
        slideParticle->setPositionY(trackTop());
    } else {
        sweepBar->setScale(1.0f);
        arrow->setScale(-1.0f);
        setSliderToTop();
        slideParticle->setPositionY(trackBottom());
    }
    // isDragging stays: a finger still on the knob goes straight on.
}

void SlideLayer::setSliderToBottom() {
    slider->setPositionY(minY);
}
void SlideLayer::setSliderToTop() {
    slider->setPositionY(maxY);
}

float SlideLayer::keepOnArea(float y) const {
    float kept = y < minY ? minY : y;
    if (kept > maxY) kept = maxY;
    return kept;
}

bool SlideLayer::isSLiderPoinContain(zen::Point worldPoint) const {
    const zen::Vec2 local = slider->convertToNodeSpace(worldPoint);
    const zen::Size size = slider->contentSize();
    return local.x >= -kCatchMargin && local.x <= size.width + kCatchMargin && local.y >= 0.0f &&
           local.y <= size.height && slider->isVisible();
}

void SlideLayer::hideParticle() {
    successParticle->setVisible(false);
}

void SlideLayer::update(float dt) {
    if (isSucceeded) {
        if (pauseEnds(dt)) {
            direction = -direction;
            generateTimeAgain();
        }
        return;
    }
    countDown(dt);
    const float f = timeLeft / timeLimit;
    const float track = slideArea->contentSize().height;
    const float h = winSize.height;
    if (direction == -1) {
        slideParticle->setPositionY(trackTop() - f * track);
        sweepBar->setPositionY(h - f * h);
    } else {
        slideParticle->setPositionY(trackBottom() + f * track);
        sweepBar->setPositionY(f * h);
    }
    if (warningFallsDue()) warningFlash->setVisible(true);
    if (ranOut()) {
        unscheduleUpdate();
        if (delegate) delegate->gameplayFailed();
    }
}

void SlideLayer::onTouchesBegan(const std::vector<zen::Touch*>& touches) {
    if (touches.empty()) return;
    if (isSLiderPoinContain(touches.front()->location())) isDragging = true;
}

void SlideLayer::onTouchesMoved(const std::vector<zen::Touch*>& touches) {
    if (!isDragging || isSucceeded) return;
    const auto point = chooseColumnTouch(touches, position().x);
    if (!point) return;
    slider->setPositionY(keepOnArea(point->y));
    const float y = slider->position().y;
    if ((direction == -1 && y >= maxY - kSuccessBand) || (direction == 1 && y <= minY + kSuccessBand))
        succeed();
}

void SlideLayer::onTouchesEnded(const std::vector<zen::Touch*>& touches) {
    const auto point = chooseColumnTouch(touches, position().x);
    if (point && isInsideColumn(point->x, position().x)) isDragging = false;
}

void SlideLayer::succeed() {
    isSucceeded = true;
    const float end = direction == -1 ? trackTop() : trackBottom();
    slideParticle->setPositionY(end);
    if (isWarned) {
        isWarned = false;
        warningFlash->setVisible(false);
    }
    sweepBar->setVisible(false);
    arrow->setVisible(false);
    successParticle->setPosition(slideParticle->position().x, end);
    successParticle->setVisible(true);
    successParticle->resetSystem();
    successParticle->runAction(zen::Sequence::create(zen::DelayTime::create(0.2f),
                                                     zen::CallFunc::create([this] { hideParticle(); })));
    if (delegate) {
        const zen::Point at{successParticle->position().x + position().x, successParticle->position().y};
        delegate->gameplayAddScore(at, static_cast<long>(timeLeft * 10.0f));
    }
}
