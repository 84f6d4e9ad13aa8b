#include "game/kit/QEL_ButtonFactory.h"

#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_LinkButtons.h"
#include "game/kit/QEL_ParentLayer.h"
#include "game/kit/QEL_ShareButtons.h"

namespace {

template <class Button>
Button* place(Button* button, QEL_ParentLayer* layer, QEL_ClickSpriteDelegate* delegate, zen::Vec2 position) {
    button->setPosition(position);
    button->delegate = delegate;
    if (layer) layer->addClickedSprite(button);
    return button;
}

const QEL_ApplicationVariable& links() {
    return *QEL_ApplicationVariable::getInstance();
}

}  // namespace

using F = QEL_ButtonFactory;

QEL_ClickSprite* F::createClickedSpriteWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                           Point position) {
    return place(QEL_ClickSprite::createWithSpriteFrameName(frame), layer, delegate, position);
}
QEL_ClickSprite* F::createClickedSpriteWithFile(Name file, Layer layer, Delegate delegate, Point position) {
    return place(QEL_ClickSprite::create(file), layer, delegate, position);
}
QEL_ClickSprite* F::createClickedSpriteWithScale9Sprite(Name frame, Layer layer, Delegate delegate,
                                                        Point position, zen::Size size) {
    return place(QEL_ClickSprite::createWithScale9Sprite(frame, size), layer, delegate, position);
}

QEL_OpenUrlButton* F::createOpenUrlButtonWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                             Point position, const std::string& url) {
    return place(QEL_OpenUrlButton::createWithSpriteFrameName(frame, url), layer, delegate, position);
}
QEL_OpenUrlButton* F::createOpenUrlButtonWithFile(Name file, Layer layer, Delegate delegate, Point position,
                                                  const std::string& url) {
    return place(QEL_OpenUrlButton::create(file, url), layer, delegate, position);
}

QEL_OpenUrlButton* F::createRateUseButtonWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                             Point position) {
    return createOpenUrlButtonWithSpriteFrameName(frame, layer, delegate, position, links().rateUsUrl);
}
QEL_OpenUrlButton* F::createRateUseButtonWithFile(Name file, Layer layer, Delegate delegate, Point position) {
    return createOpenUrlButtonWithFile(file, layer, delegate, position, links().rateUsUrl);
}
QEL_OpenUrlButton* F::createFacebookPageButtonWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                                  Point position) {
    return createOpenUrlButtonWithSpriteFrameName(frame, layer, delegate, position, links().facebookPageUrl);
}
QEL_OpenUrlButton* F::createFacebookPageButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                       Point position) {
    return createOpenUrlButtonWithFile(file, layer, delegate, position, links().facebookPageUrl);
}
QEL_OpenUrlButton* F::createTwitterPageButtonWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                                 Point position) {
    return createOpenUrlButtonWithSpriteFrameName(frame, layer, delegate, position, links().twitterPageUrl);
}
QEL_OpenUrlButton* F::createTwitterPageButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                      Point position) {
    return createOpenUrlButtonWithFile(file, layer, delegate, position, links().twitterPageUrl);
}
QEL_OpenUrlButton* F::createMoreGamesButtonWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                               Point position) {
    return createOpenUrlButtonWithSpriteFrameName(frame, layer, delegate, position, links().moreGamesUrl);
}
QEL_OpenUrlButton* F::createMoreGamesButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                    Point position) {
    return createOpenUrlButtonWithFile(file, layer, delegate, position, links().moreGamesUrl);
}

QEL_RateMeButton* F::createRateMeButtonWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                           Point position) {
    return place(QEL_RateMeButton::createWithSpriteFrameName(frame), layer, delegate, position);
}
QEL_RateMeButton* F::createRateMeButtonWithFile(Name file, Layer layer, Delegate delegate, Point position) {
    return place(QEL_RateMeButton::create(file), layer, delegate, position);
}

QEL_FacebookShareButton* F::createFacebookShareButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                         Delegate delegate,
                                                                         SocialDelegate* socialDelegate,
                                                                         Point position,
                                                                         const std::string& message) {
    QEL_FacebookShareButton* b = QEL_FacebookShareButton::createWithSpriteFrameName(frame, socialDelegate);
    b->setMessage(message);
    return place(b, layer, delegate, position);
}
QEL_FacebookShareButton* F::createFacebookShareButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                              SocialDelegate* socialDelegate, Point position,
                                                              const std::string& message) {
    QEL_FacebookShareButton* b = QEL_FacebookShareButton::create(file, socialDelegate);
    b->setMessage(message);
    return place(b, layer, delegate, position);
}

QEL_TwitterShareButton* F::createTwitterShareButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                       Delegate delegate,
                                                                       SocialDelegate* socialDelegate,
                                                                       Point position,
                                                                       const std::string& message) {
    return place(QEL_TwitterShareButton::createWithSpriteFrameName(frame, message, socialDelegate), layer,
                 delegate, position);
}
QEL_TwitterShareButton* F::createTwitterShareButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                            SocialDelegate* socialDelegate, Point position,
                                                            const std::string& message) {
    return place(QEL_TwitterShareButton::create(file, message, socialDelegate), layer, delegate, position);
}
