#include "screens/Scene_Splash.h"

#include "app/Util_SceneController.h"
#include "engine/scene/actions.h"
#include "screens/placeholder_title.h"

Scene_Splash::Scene_Splash() {
    setBackKeyEnabled(true);
    addPlaceholderTitle(*this, "Scene_Splash");
    // Hands over to the main menu after a short pause.
    runAction(zen::Sequence::create({zen::DelayTime::create(1.0f),
                                     zen::CallFunc::create([] { Util_SceneController::getInstance()->showMainScene(); })}));
}

void Scene_Splash::onBackKey() {
    // The splash cannot be left with the back key.
}
