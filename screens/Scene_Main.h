#pragma once
// Stand-in main menu until the finished one is built: the background, the
// logo and buttons into a round, the tutorial and the credits. The back key
// behaves as in the finished menu.

#include "kit/QEL_ClickSpriteDelegate.h"
#include "kit/QEL_ParentLayer.h"

class Scene_Main : public QEL_ParentLayer, public QEL_ClickSpriteDelegate {
public:
    Scene_Main();
    const char* typeName() const override { return "Scene_Main"; }
    void onBackKey() override;
    void clickSpriteClicked(QEL_ClickSprite* sprite) override;

    QEL_ClickSprite* playButton = nullptr;
    QEL_ClickSprite* tutorialButton = nullptr;
    QEL_ClickSprite* aboutButton = nullptr;
};
