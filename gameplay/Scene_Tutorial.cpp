#include "gameplay/Scene_Tutorial.h"

#include "app/Util_SceneController.h"
#include "engine/scene/actions.h"
#include "screens/placeholder_title.h"

Scene_Tutorial::Scene_Tutorial() {
    setBackKeyEnabled(true);
    addPlaceholderTitle(*this, "Scene_Tutorial");

}

// Same exit as the two leaving buttons, but without the click sound.
void Scene_Tutorial::onBackKey() {
    Util_SceneController::getInstance()->back();
}
