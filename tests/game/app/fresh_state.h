#pragma once
// The game's singletons as a fresh install has them, for fixtures that run
// screens one test after another in one process.

#include "game/app/Util_SceneController.h"
#include "game/state/GlobalVariable.h"

namespace app_test {

inline void clearAchievements() {
    for (auto& a : GlobalVariable::getInstance()->achievements) a->achieved = a->isNew = false;
}

// No score yet, a new goal (drawn from the process's random numbers) and no
// achievement.
inline void freshPlayer() {
    GlobalVariable* state = GlobalVariable::getInstance();
    state->bestScore = 0;
    state->lastScore = 0;
    state->generateGoal();
    clearAchievements();
}

// No screen shown and none to go back to.
inline Util_SceneController* freshNavigation() {
    Util_SceneController* controller = Util_SceneController::getInstance();
    controller->sceneStack.clear();
    controller->currentSceneId = Util_SceneController::kNone;
    return controller;
}

}  // namespace app_test
