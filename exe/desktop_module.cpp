#include "exe/desktop_module.h"

#include "engine/backend/sdl/startup_error.h"
#include "exe/desktop_entry.h"
#include "exe/screenshot.h"

extern "C" __attribute__((visibility("default"))) const DesktopModule* zintrelDesktopModule() {
    static const DesktopModule module{runDesktopGame, zen::reportStartupError, writeSceneScreenshot};
    return &module;
}
