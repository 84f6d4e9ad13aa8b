#pragma once
// How a screen asks for another one. The app's scene navigation
// (Util_SceneController) puts itself here when it is made; the screens see
// only this, never the navigation itself.
//
//   Navigation::current().show(Screen::Gameplay);

#include <cstdint>

#include "game/state/Screen.h"

class Navigation {
public:
    // What is installed; with nothing installed, a navigation that goes
    // nowhere and says so in the log.
    static Navigation& current();
    // Installs one (null: none); the caller keeps it alive while installed.
    static void install(Navigation* navigation);

    // Builds the screen and shows it in place of the one on show, which
    // the back key returns to.
    virtual void show(Screen screen) = 0;
    // The game-over screen for the round that just ended with this score.
    virtual void showGameOver(std::int32_t score) = 0;
    // To the screen before; ends the game when there is none.
    virtual void back() = 0;
    // Forgets the screens left behind.
    virtual void clear() = 0;

protected:
    Navigation() = default;
    ~Navigation() = default;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;
};
