#include "game/kit/QEL_LinkButtons.h"

#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_Function.h"

QEL_OpenUrlButton* QEL_OpenUrlButton::create() {
    return zen::autoreleased<QEL_OpenUrlButton>();
}

QEL_OpenUrlButton* QEL_OpenUrlButton::create(const std::string& file, const std::string& url) {
    QEL_OpenUrlButton* b = create();
    b->url = url;
    b->initWithFile(file);
    return b;
}

QEL_OpenUrlButton* QEL_OpenUrlButton::createWithSpriteFrameName(const std::string& frameName,
                                                                const std::string& url) {
    QEL_OpenUrlButton* b = create();
    b->url = url;
    b->initWithSpriteFrameName(frameName);
    return b;
}

QEL_OpenUrlButton::~QEL_OpenUrlButton() = default;

void QEL_OpenUrlButton::touchAnimationEnded() {
    isTouchAnimating = false;
    QEL_Function::openUrl(url);
}

QEL_RateMeButton* QEL_RateMeButton::create() {
    return zen::autoreleased<QEL_RateMeButton>();
}

QEL_RateMeButton* QEL_RateMeButton::create(const std::string& file) {
    QEL_RateMeButton* b = create();
    b->initWithFile(file);
    return b;
}

QEL_RateMeButton* QEL_RateMeButton::createWithSpriteFrameName(const std::string& frameName) {
    QEL_RateMeButton* b = create();
    b->initWithSpriteFrameName(frameName);
    return b;
}

QEL_RateMeButton::~QEL_RateMeButton() = default;

void QEL_RateMeButton::touchAnimationEnded() {
    isTouchAnimating = false;
    QEL_Function::openUrl(QEL_ApplicationVariable::getInstance()->googlePlayUrl);
}
