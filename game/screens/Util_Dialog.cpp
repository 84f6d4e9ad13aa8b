#include "game/screens/Util_Dialog.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/screens/Toast.h"

void Util_Dialog::showToast(const std::string& text, float seconds) {
    zen::Scene* scene = zen::Director::instance().runningScene();
    if (scene == nullptr) return;
    Toast* toast = Toast::create(text, seconds);
    scene->addChild(toast, 1);
    toast->showToast();
}

bool Util_Dialog::canShowToast() {
    return Toast::canShow();
}
