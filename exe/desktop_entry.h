#pragma once
// The game in a window: the desktop host around the game, the in-process
// platform side, and the saved progress in the data folder.

#include <functional>

#include "exe/runner/launch_options.h"

namespace zen {
class Renderer;
}

// What only the window has.
struct DesktopLaunch {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    bool mute = false;
    // Runs after each frame is drawn, before it is shown (tests drive the
    // window from here).
    std::function<void(zen::Renderer&)> afterDraw;
};

// Starts the game in a window. Returns the process exit code.
int runDesktopGame(const LaunchOptions& launch, const DesktopLaunch& window);
