#pragma once

class QEL_ClickSprite;

// Hears a completed click, after the sprite's press animation.
class QEL_ClickSpriteDelegate {
public:
    virtual void clickSpriteClicked(QEL_ClickSprite* sprite) = 0;

protected:
    ~QEL_ClickSpriteDelegate() = default;
};
