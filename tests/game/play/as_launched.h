#pragma once
// The director and the game's sprite sheet as the launch sets them, for
// fixtures that build one screen without launching the game.

#include "engine/assets/file_utils.h"
#include "engine/scene/director.h"
#include "game/play/GameSpriteSheet.h"

namespace gameplay_test {

inline void asLaunched(const char* resourceRoot) {
    zen::Director::instance().setDesignResolution(800, 480);
    zen::Director::instance().setAnimationInterval(1.0 / 30.0);
    zen::setResourceRoot(resourceRoot);
    loadGameSpriteSheet();
}

}  // namespace gameplay_test
