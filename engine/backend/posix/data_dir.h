#pragma once
// Where a program keeps its files on a POSIX system, by the XDG rules. The
// program names its folder (`app`).

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace zen {

// $XDG_DATA_HOME/<app> when XDG_DATA_HOME is set, non-empty and absolute,
// else $HOME/.local/share/<app>.
std::string defaultDataDir(std::string_view app);
// The same rule on given values (null = unset); testable without touching
// the environment. Falls back to the password database when HOME is unusable.
std::string dataDirFrom(const char* xdgDataHome, const char* home, std::string_view app);

// Creates the folder and its missing parents (the last level with mode 0700,
// as it holds the player's data). Succeeds when the folder exists afterwards;
// otherwise the error says which part failed and why.
Result<void> ensureDirectory(const std::string& path);

}  // namespace zen
