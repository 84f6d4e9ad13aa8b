#include "progress/Scene_GameOver.h"

#include "app/Util_SceneController.h"
#include "engine/scene/actions.h"
#include "screens/placeholder_title.h"

Scene_GameOver::Scene_GameOver() {
    setBackKeyEnabled(true);
    addPlaceholderTitle(*this, "Scene_GameOver");

}

void Scene_GameOver::onBackKey() {
    Util_SceneController::getInstance()->clear();
    Util_SceneController::getInstance()->showMainScene();
}
