#include "game/app/Util_SceneController.h"

#include "engine/base/object.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/play/Scene_Gameplay.h"
#include "game/play/Scene_Tutorial.h"
#include "game/screens/Scene_About.h"
#include "game/screens/Scene_GameOver.h"
#include "game/screens/Scene_Main.h"
#include "game/screens/Scene_Splash.h"
#include "game/state/GlobalVariable.h"

Util_SceneController* Util_SceneController::getInstance() {
    static Util_SceneController* instance = new Util_SceneController();
    return instance;
}

template <class Screen>
void Util_SceneController::show(std::int32_t id) {
    auto scene = zen::make<zen::Scene>();
    // The screen builds all of its content in its constructor.
    auto* layer = zen::autoreleased<Screen>();
    scene->addChild(layer);
    zen::Director::instance().replaceScene(scene.get());
    addStack();
    currentSceneId = id;
}

void Util_SceneController::showSplashScene() {
    auto scene = zen::make<zen::Scene>();
    auto* layer = zen::autoreleased<Scene_Splash>();
    scene->addChild(layer);
    zen::Director::instance().runWithScene(scene.get());
}

void Util_SceneController::showMainScene() {
    show<Scene_Main>(kMain);
}
void Util_SceneController::showGameplayScene() {
    show<Scene_Gameplay>(kGameplay);
}
void Util_SceneController::showAboutScene() {
    show<Scene_About>(kAbout);
}
void Util_SceneController::showTutorialScene() {
    show<Scene_Tutorial>(kTutorial);
}

void Util_SceneController::showGameoverScene(std::int32_t score) {
    // The game-over screen reads the score while it is being built.
    GlobalVariable::getInstance()->lastScore = score;
    show<Scene_GameOver>(kGameOver);
}

void Util_SceneController::showById(std::int32_t id) {
    switch (id) {
        case kMain:
            showMainScene();
            break;
        case kGameplay:
            showGameplayScene();
            break;
        case kGameOver:
            showGameoverScene(GlobalVariable::getInstance()->lastScore);
            break;
        case kAbout:
            showAboutScene();
            break;
        case kTutorial:
            showTutorialScene();
            break;
        default:
            break;  // ids outside the closed set are never pushed
    }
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
    showById(previous);
    // Forget the screen that was left by going back.
    if (!sceneStack.empty()) sceneStack.pop_back();
}

void Util_SceneController::clear() {
    if (sceneStack.empty()) return;
    sceneStack.clear();
    currentSceneId = kNone;
}
