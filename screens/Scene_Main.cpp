#include "screens/Scene_Main.h"

#include "app/Util_SceneController.h"
#include "engine/scene/actions.h"
#include "screens/placeholder_title.h"

Scene_Main::Scene_Main() {
    setBackKeyEnabled(true);
    addPlaceholderTitle(*this, "Scene_Main");

}

void Scene_Main::onBackKey() {
    Util_SceneController::getInstance()->back();
}
