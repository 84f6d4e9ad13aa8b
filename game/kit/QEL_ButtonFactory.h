#pragma once
// Builds a kit button in one call: made from an image file (…WithFile) or a
// sprite frame (…WithSpriteFrameName) named by the first argument, placed,
// given its click delegate, and registered with the layer (which also adds
// it as a child) when the layer is not null. Page buttons copy their link
// from the link settings when they are made; the rate-me button reads the
// store page at each press.

#include <string>

#include "engine/base/geometry.h"

class QEL_ClickSprite;
class QEL_ClickSpriteDelegate;
class QEL_FacebookShareButton;
class QEL_OpenUrlButton;
class QEL_ParentLayer;
class QEL_RateMeButton;
class QEL_TwitterShareButton;
class SocialDelegate;

class QEL_ButtonFactory {
public:
    QEL_ButtonFactory() = delete;

    using Name = const std::string&;
    using Layer = QEL_ParentLayer*;
    using Delegate = QEL_ClickSpriteDelegate*;
    using Point = zen::Vec2;

    static QEL_ClickSprite* createClickedSpriteWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                                   Point position);
    static QEL_ClickSprite* createClickedSpriteWithFile(Name file, Layer layer, Delegate delegate,
                                                        Point position);
    static QEL_ClickSprite* createClickedSpriteWithScale9Sprite(Name frame, Layer layer, Delegate delegate,
                                                                Point position, zen::Size size);

    static QEL_OpenUrlButton* createOpenUrlButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                     Delegate delegate, Point position,
                                                                     const std::string& url);
    static QEL_OpenUrlButton* createOpenUrlButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                          Point position, const std::string& url);

    static QEL_OpenUrlButton* createRateUseButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                     Delegate delegate, Point position);
    static QEL_OpenUrlButton* createRateUseButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                          Point position);
    static QEL_OpenUrlButton* createFacebookPageButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                          Delegate delegate, Point position);
    static QEL_OpenUrlButton* createFacebookPageButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                               Point position);
    static QEL_OpenUrlButton* createTwitterPageButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                         Delegate delegate, Point position);
    static QEL_OpenUrlButton* createTwitterPageButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                              Point position);
    static QEL_OpenUrlButton* createMoreGamesButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                       Delegate delegate, Point position);
    static QEL_OpenUrlButton* createMoreGamesButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                            Point position);

    static QEL_RateMeButton* createRateMeButtonWithSpriteFrameName(Name frame, Layer layer, Delegate delegate,
                                                                   Point position);
    static QEL_RateMeButton* createRateMeButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                        Point position);

    static QEL_FacebookShareButton* createFacebookShareButtonWithSpriteFrameName(
        Name frame, Layer layer, Delegate delegate, SocialDelegate* socialDelegate, Point position,
        const std::string& message);
    static QEL_FacebookShareButton* createFacebookShareButtonWithFile(Name file, Layer layer,
                                                                      Delegate delegate,
                                                                      SocialDelegate* socialDelegate,
                                                                      Point position,
                                                                      const std::string& message);

    static QEL_TwitterShareButton* createTwitterShareButtonWithSpriteFrameName(Name frame, Layer layer,
                                                                               Delegate delegate,
                                                                               SocialDelegate* socialDelegate,
                                                                               Point position,
                                                                               const std::string& message);
    static QEL_TwitterShareButton* createTwitterShareButtonWithFile(Name file, Layer layer, Delegate delegate,
                                                                    SocialDelegate* socialDelegate,
                                                                    Point position,
                                                                    const std::string& message);
};
