#pragma once
// The game in a window: the desktop host around the game, the in-process
// platform side, and the saved progress in the data folder.

#include "runner/launch_options.h"

// Starts the game in a window. Returns the process exit code.
int runDesktopGame(const LaunchOptions& launch, const DesktopLaunch& window);
