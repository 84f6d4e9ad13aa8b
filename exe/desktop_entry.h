#pragma once
#include <string>

#include "exe/runner/headless_run.h"

struct DesktopLaunch {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    bool mute = false;
    std::string dataDir;
    std::string resourceRoot;
};

// Starts the game in a window. Returns the process exit code.
int runDesktopGame(const DesktopLaunch& launch, const runner::HeadlessOptions& start);
