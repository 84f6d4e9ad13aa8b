#pragma once
// Where the game keeps its files. The `--data-dir` option, when given,
// replaces the default; the caller applies it.

#include <string>

#include "engine/base/result.h"

namespace zen {

// $XDG_DATA_HOME/zintrel when XDG_DATA_HOME is set, non-empty and absolute,
// else $HOME/.local/share/zintrel.
std::string defaultDataDir();
// The same rule on given values (null = unset); testable without touching
// the environment. Falls back to the password database when HOME is unusable.
std::string dataDirFrom(const char* xdgDataHome, const char* home);

// Creates the folder and its missing parents (the last level with mode 0700,
// as it holds the player's data). Succeeds when the folder exists afterwards;
// otherwise the error says which part failed and why.
Result<void> ensureDirectory(const std::string& path);

}  // namespace zen
