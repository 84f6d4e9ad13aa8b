#pragma once
// Click sprites that share a text on Facebook or Twitter when their press
// animation ends: the screen hears the click first, then the share is sent,
// so a screen may still set the message in its clickSpriteClicked. The
// answer reaches socialDelegate later.

#include <string>

#include "game/kit/QEL_ClickSprite.h"

class SocialDelegate;

class QEL_FacebookShareButton : public QEL_ClickSprite {
public:
    friend struct zen::Construct;
    static QEL_FacebookShareButton* create();
    static QEL_FacebookShareButton* create(const std::string& file, SocialDelegate* socialDelegate);
    static QEL_FacebookShareButton* createWithSpriteFrameName(const std::string& frameName,
                                                              SocialDelegate* socialDelegate);

    const char* typeName() const override { return "QEL_FacebookShareButton"; }

    void setMessage(const std::string& text) { message = text; }
    // The app's name, description, share link and picture come from the
    // link settings at the moment of the press.
    void touchAnimationEnded() override;

    std::string message;
    SocialDelegate* socialDelegate = nullptr;

protected:
    QEL_FacebookShareButton() = default;
    ~QEL_FacebookShareButton() override;
};

class QEL_TwitterShareButton : public QEL_ClickSprite {
public:
    friend struct zen::Construct;
    static QEL_TwitterShareButton* create();
    static QEL_TwitterShareButton* create(const std::string& file, const std::string& message,
                                          SocialDelegate* socialDelegate);
    static QEL_TwitterShareButton* createWithSpriteFrameName(const std::string& frameName,
                                                             const std::string& message,
                                                             SocialDelegate* socialDelegate);

    const char* typeName() const override { return "QEL_TwitterShareButton"; }

    void setMessage(const std::string& text) { message = text; }
    // Sends "message #hashtag link" with the hashtag and the share link of
    // the link settings.
    void touchAnimationEnded() override;

    std::string message;
    SocialDelegate* socialDelegate = nullptr;

protected:
    QEL_TwitterShareButton() = default;
    ~QEL_TwitterShareButton() override;
};
