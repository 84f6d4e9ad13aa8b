#include "gameplay/Scene_Gameplay.h"

#include "app/Util_SceneController.h"
#include "engine/scene/actions.h"
#include "screens/placeholder_title.h"

Scene_Gameplay::Scene_Gameplay() {
    setBackKeyEnabled(true);
    addPlaceholderTitle(*this, "Scene_Gameplay");

}

void Scene_Gameplay::onBackKey() {
    // The round ignores the back key.
}
