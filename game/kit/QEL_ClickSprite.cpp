#include "game/kit/QEL_ClickSprite.h"

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scale9_sprite.h"
#include "engine/scene/actions.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"

namespace {
constexpr float kPressGrow = 0.1f;
constexpr float kPressStepSeconds = 0.1f;
constexpr float kHoverStepSeconds = 0.1f;
}  // namespace

QEL_ClickSprite::QEL_ClickSprite() = default;

QEL_ClickSprite::~QEL_ClickSprite() = default;

QEL_ClickSprite* QEL_ClickSprite::create() {
    return zen::autoreleased<QEL_ClickSprite>();
}

QEL_ClickSprite* QEL_ClickSprite::create(const std::string& file) {
    QEL_ClickSprite* s = create();
    if (s) s->initWithFile(file);
    return s;
}

QEL_ClickSprite* QEL_ClickSprite::createWithSpriteFrameName(const std::string& frameName) {
    QEL_ClickSprite* s = create();
    if (s) s->initWithSpriteFrameName(frameName);
    return s;
}

QEL_ClickSprite* QEL_ClickSprite::createWithScale9Sprite(const std::string& frameName, zen::Size size) {
    QEL_ClickSprite* s = create();
    if (!s) return nullptr;
    zen::Scale9Sprite* nine = zen::Scale9Sprite::createWithSpriteFrameName(frameName);
    nine->setContentSize(size);
    s->addChild(nine);
    s->scale9Sprite = nine;
    s->setContentSize(size);
    return s;
}

QEL_ClickSprite* QEL_ClickSprite::createWithScale9SpriteOK(const std::string& frameName, zen::Size size) {
    QEL_ClickSprite* s = createWithScale9Sprite(frameName, size);
    if (s) s->scale9Sprite->setPosition({size.width * 0.5f, size.height * 0.5f});
    return s;
}

void QEL_ClickSprite::addTextLabel(const std::string& text, const std::string& fntFile, zen::Color3B color) {
    if (textLabel) {
        textLabel->removeFromParent(true);
        textLabel = nullptr;
    }
    zen::LabelBMFont* label = zen::LabelBMFont::create(text, fntFile);
    const zen::Size size = contentSize();
    label->setPosition({size.width * 0.5f, size.height * 0.5f});
    label->setColor(color);
    addChild(label);
    textLabel = label;
}

void QEL_ClickSprite::addTextLabelTTF(const std::string& text, const std::string& fontName, float fontSize,
                                      zen::Color3B color) {
    if (textLabelTTF) {
        textLabelTTF->removeFromParent(true);
        textLabelTTF = nullptr;
    }
    zen::LabelTTF* label = zen::LabelTTF::create(text, fontName, fontSize);
    const zen::Size size = contentSize();
    label->setPosition({size.width * 0.5f, size.height * 0.5f});
    label->setColor(color);
    addChild(label);
    textLabelTTF = label;
}

void QEL_ClickSprite::addClickedSprite(const std::string& frameName) {
    zen::Sprite* sprite = zen::Sprite::createWithSpriteFrameName(frameName);
    const zen::Size size = contentSize();
    sprite->setPosition({size.width * 0.5f, size.height * 0.5f});
    addChild(sprite);
    sprite->setVisible(true);
    clickedSprite = sprite;
}

bool QEL_ClickSprite::isPointContain(zen::Vec2 worldPoint) {
    const zen::Vec2 local = convertToNodeSpace(worldPoint);
    const zen::Size size = contentSize();
    const zen::Rect box(0, 0, size.width, size.height);
    return box.contains(local) && isVisible();
}

bool QEL_ClickSprite::isClicked(zen::Vec2 worldPoint) {
    return isPointContain(worldPoint) && isVisible();
}

void QEL_ClickSprite::stopHover() {
    stopAllActions();
    isHoverAnimating = false;
    setOpacity(255);
}

void QEL_ClickSprite::onHoverEffect(zen::Vec2 worldPoint) {
    const bool inside = isPointContain(worldPoint);
    if (hoverEffectEnabled && !isHoverAnimating && inside) {
        auto pulse = zen::Sequence::create(
            {zen::FadeIn::create(kHoverStepSeconds), zen::FadeOut::create(kHoverStepSeconds)});
        runAction(zen::RepeatForever::create(pulse));
        isHoverAnimating = true;
    } else if (!inside && isHoverAnimating) {
        stopHover();
    }
}

void QEL_ClickSprite::onTouchEnded(zen::Vec2 worldPoint) {
    if (isTouchAnimating) return;
    if (isHoverAnimating && isVisible()) stopHover();
    if (!isVisible() || !isClicked(worldPoint)) return;

    isTouchAnimating = true;
    const float s = scale();
    runAction(zen::Sequence::create({
        zen::ScaleTo::create(kPressStepSeconds, s + kPressGrow),
        zen::ScaleTo::create(kPressStepSeconds, s),
        zen::CallFunc::create([this] { touchAnimationEnded(); }),
    }));
}

void QEL_ClickSprite::touchAnimationEnded() {
    isTouchAnimating = false;
    if (delegate) delegate->clickSpriteClicked(this);
}
