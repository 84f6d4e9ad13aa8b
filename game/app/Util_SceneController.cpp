#include "game/app/Util_SceneController.h"

#include "engine/base/object.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/ScreenTable.h"
#include "game/state/GlobalVariable.h"

namespace {

zen::Ref<zen::Scene> sceneOf(Screen screen) {
    auto scene = zen::make<zen::Scene>();
    // The screen builds all of its content in its constructor.
    scene->addChild(screenEntry(screen).make());
    return scene;
}

}  // namespace

Util_SceneController* Util_SceneController::getInstance() {
    static Util_SceneController* instance = [] {
        auto* controller = new Util_SceneController();
        Navigation::install(controller);
        return controller;
    }();
    return instance;
}

void Util_SceneController::showSplashScene() {
    zen::Director::instance().runWithScene(sceneOf(Screen::Splash).get());
}

void Util_SceneController::show(Screen screen) {
    if (showListener_) showListener_(screen);
    zen::Director::instance().replaceScene(sceneOf(screen).get());
    addStack();
    currentSceneId = screenEntry(screen).id;
}

void Util_SceneController::showGameOver(std::int32_t score) {
    // The game-over screen reads the score while it is being built.
    GlobalVariable::getInstance()->lastScore = score;
    show(Screen::GameOver);
}

void Util_SceneController::addStack() {
    if (currentSceneId != kNone) sceneStack.push_back(currentSceneId);
}

void Util_SceneController::back() {
    if (sceneStack.empty()) {
        zen::Director::instance().end();
        return;
    }
    const std::int32_t previous = sceneStack.back();
    sceneStack.pop_back();
    // Ids outside the closed set are never pushed.
    if (const ScreenEntry* entry = screenWithId(previous)) show(entry->screen);
    // Forget the screen that was left by going back.
    if (!sceneStack.empty()) sceneStack.pop_back();
}

void Util_SceneController::clear() {
    if (sceneStack.empty()) return;
    sceneStack.clear();
    currentSceneId = kNone;
}
