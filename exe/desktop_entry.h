#pragma once
// The game in a window: the desktop host around the game, the in-process
// platform side, and the saved progress in the data folder.

#include "exe/runner/launch_options.h"

// What only the window has.
struct DesktopLaunch {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    bool mute = false;
};

// Starts the game in a window. Returns the process exit code.
int runDesktopGame(const LaunchOptions& launch, const DesktopLaunch& window);
