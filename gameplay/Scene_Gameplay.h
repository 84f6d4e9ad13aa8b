#pragma once
// Stand-in screen: shows its name and honours the back key the way the
// finished screen will. Replaced when the screen itself is built.

#include "kit/QEL_ParentLayer.h"

class Scene_Gameplay : public QEL_ParentLayer {
public:
    Scene_Gameplay();
    const char* typeName() const override { return "Scene_Gameplay"; }
    void onBackKey() override;
};
