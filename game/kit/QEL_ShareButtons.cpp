#include "game/kit/QEL_ShareButtons.h"

#include "bridge/bridge_delegates.h"
#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_Function.h"
#include "game/kit/QEL_Function_Messages.h"

QEL_FacebookShareButton* QEL_FacebookShareButton::create() {
    return zen::autoreleased<QEL_FacebookShareButton>();
}

QEL_FacebookShareButton* QEL_FacebookShareButton::create(const std::string& file,
                                                         SocialDelegate* socialDelegate) {
    QEL_FacebookShareButton* b = create();
    b->socialDelegate = socialDelegate;
    b->initWithFile(file);
    return b;
}

QEL_FacebookShareButton* QEL_FacebookShareButton::createWithSpriteFrameName(const std::string& frameName,
                                                                            SocialDelegate* socialDelegate) {
    QEL_FacebookShareButton* b = create();
    b->socialDelegate = socialDelegate;
    b->initWithSpriteFrameName(frameName);
    return b;
}

QEL_FacebookShareButton::~QEL_FacebookShareButton() = default;

void QEL_FacebookShareButton::touchAnimationEnded() {
    // The screen's click handler may take the button off the screen.
    zen::Ref<QEL_FacebookShareButton> keep(this);
    QEL_ClickSprite::touchAnimationEnded();
    const QEL_ApplicationVariable& app = *QEL_ApplicationVariable::getInstance();
    qel::sendAction(qel::message::facebookShareButton(message, app.appName, app.appDescription, app.appName,
                                                      app.shareUrl, app.pictureUrl),
                    socialDelegate);
}

QEL_TwitterShareButton* QEL_TwitterShareButton::create() {
    return zen::autoreleased<QEL_TwitterShareButton>();
}

QEL_TwitterShareButton* QEL_TwitterShareButton::create(const std::string& file, const std::string& message,
                                                       SocialDelegate* socialDelegate) {
    QEL_TwitterShareButton* b = create();
    b->message = message;
    b->socialDelegate = socialDelegate;
    b->initWithFile(file);
    return b;
}

QEL_TwitterShareButton* QEL_TwitterShareButton::createWithSpriteFrameName(const std::string& frameName,
                                                                          const std::string& message,
                                                                          SocialDelegate* socialDelegate) {
    QEL_TwitterShareButton* b = create();
    b->message = message;
    b->socialDelegate = socialDelegate;
    b->initWithSpriteFrameName(frameName);
    return b;
}

QEL_TwitterShareButton::~QEL_TwitterShareButton() = default;

void QEL_TwitterShareButton::touchAnimationEnded() {
    zen::Ref<QEL_TwitterShareButton> keep(this);
    QEL_ClickSprite::touchAnimationEnded();
    const QEL_ApplicationVariable& app = *QEL_ApplicationVariable::getInstance();
    QEL_Function::shareFeedToTwitter(message + " #" + app.twitterHashtag + " " + app.shareUrl,
                                     socialDelegate);
}
