#pragma once
// Stand-in screen: shows its name and honours the back key the way the
// finished screen will. Replaced when the screen itself is built.

#include "kit/QEL_ParentLayer.h"

class Scene_GameOver : public QEL_ParentLayer {
public:
    Scene_GameOver();
    const char* typeName() const override { return "Scene_GameOver"; }
    void onBackKey() override;
};
