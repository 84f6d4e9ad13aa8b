#pragma once
// The platform's default font: the TrueType file that text in the "default
// font" (an empty font name) is drawn with, and that every other font falls
// back to for the characters it lacks. The host knows where its system keeps
// one and installs a finder (host_services.h).

#include <functional>
#include <string>

namespace zen {

using DefaultFontFinder = std::function<std::string()>;

// The installed finder's answer; empty when it has none, or when no finder
// is installed.
std::string findDefaultFontFile();
// Installs `finder` (empty: none); returns the one installed before.
DefaultFontFinder setDefaultFontFinder(DefaultFontFinder finder);

}  // namespace zen
