#pragma once
// The desktop side of the executable, built as a module of its own: the
// window, the SDL backend and the screenshots' software renderer. SDL pulls
// in some sixty shared libraries; a headless run loads none of them unless a
// script takes a screenshot, and starts that much sooner.
//
// The module uses the engine and the game as the executable holds them (the
// executable exports its symbols), so both sides share one director, one
// texture cache and the platform services main() installed.
#include <string>

#include "runner/launch_options.h"

namespace zen {
class Scene;
}

struct DesktopModule {
    // The game in a window; the process exit code.
    int (*runGame)(const LaunchOptions& launch, const DesktopLaunch& window);
    // A fault before the window opens: stderr, and a message box where there
    // is a display.
    void (*reportStartupError)(const std::string& text);
    // An 800 × 480 PNG of the scene drawn by the software renderer.
    bool (*writeScreenshot)(zen::Scene& scene, const std::string& path);
};

// The module's entry, looked up by this name.
extern "C" const DesktopModule* zintrelDesktopModule();
inline constexpr const char* kDesktopModuleEntry = "zintrelDesktopModule";
inline constexpr const char* kDesktopModuleFile = "zintrel-desktop.so";
