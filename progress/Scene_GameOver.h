#pragma once
// Stand-in game-over screen until the finished one is built: the last score,
// a new best stored, try again and back to the menu. The back key behaves as
// in the finished screen.

#include "kit/QEL_ClickSpriteDelegate.h"
#include "kit/QEL_ParentLayer.h"

class Scene_GameOver : public QEL_ParentLayer, public QEL_ClickSpriteDelegate {
public:
    Scene_GameOver();
    const char* typeName() const override { return "Scene_GameOver"; }
    void onBackKey() override;
    void clickSpriteClicked(QEL_ClickSprite* sprite) override;

    QEL_ClickSprite* tryAgainButton = nullptr;
    QEL_ClickSprite* menuButton = nullptr;
};
