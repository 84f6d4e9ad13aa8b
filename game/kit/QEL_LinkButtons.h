#pragma once
// Click sprites that open a page themselves when their press animation ends,
// instead of telling the screen: a given link, or the game's store page.

#include <string>

#include "game/kit/QEL_ClickSprite.h"

class QEL_OpenUrlButton : public QEL_ClickSprite {
public:
    friend struct zen::Construct;
    static QEL_OpenUrlButton* create();
    static QEL_OpenUrlButton* create(const std::string& file, const std::string& url);
    static QEL_OpenUrlButton* createWithSpriteFrameName(const std::string& frameName, const std::string& url);

    const char* typeName() const override { return "QEL_OpenUrlButton"; }

    void setUrl(const std::string& newUrl) { url = newUrl; }
    // The click delegate is not told.
    void touchAnimationEnded() override;

    std::string url;

protected:
    QEL_OpenUrlButton() = default;
    ~QEL_OpenUrlButton() override;
};

// Opens the store page set in the link settings at the moment of the press.
class QEL_RateMeButton : public QEL_ClickSprite {
public:
    friend struct zen::Construct;
    static QEL_RateMeButton* create();
    static QEL_RateMeButton* create(const std::string& file);
    static QEL_RateMeButton* createWithSpriteFrameName(const std::string& frameName);

    const char* typeName() const override { return "QEL_RateMeButton"; }

    // The click delegate is not told.
    void touchAnimationEnded() override;

protected:
    QEL_RateMeButton() = default;
    ~QEL_RateMeButton() override;
};
