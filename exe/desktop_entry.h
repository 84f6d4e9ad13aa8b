#pragma once
#include <string>

struct DesktopLaunch {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    bool mute = false;
    std::string dataDir;
    std::string resourceRoot;
};

// Starts the game in a window. Returns the process exit code.
int runDesktopGame(const DesktopLaunch& launch);
