#pragma once
// The installed font the engine's default font is drawn with on a Linux
// desktop: DejaVu Sans, which covers Latin, Greek and Cyrillic with the
// punctuation games use, where Debian, Fedora and Arch put it, or FreeSans
// where only that is installed.

#include <string>

namespace zen {

// The first installed candidate; empty when none is.
std::string findInstalledFontFile();

}  // namespace zen
