#pragma once
// Finds and opens the desktop module (desktop_module.h) on first use.
#include <string>

#include "exe/desktop_module.h"

// The module beside the executable (a build tree) or in its library folder
// (an install); nullptr, with `error` saying why, when neither opens. Opened
// once per process.
const DesktopModule* loadDesktopModule(std::string& error);
