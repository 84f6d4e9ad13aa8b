#include "screens/Scene_About.h"

#include "app/Util_SceneController.h"
#include "engine/scene/actions.h"
#include "screens/placeholder_title.h"

Scene_About::Scene_About() {
    setBackKeyEnabled(true);
    addPlaceholderTitle(*this, "Scene_About");

}

void Scene_About::onBackKey() {
    Util_SceneController::getInstance()->back();
}
