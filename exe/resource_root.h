#pragma once
// Where the game's assets are: given on the command line, or found from the
// executable's own location, so that the game runs from its build tree and
// from any install prefix alike.
#include <optional>
#include <string>

// The asset list the build writes beside the assets, one relative path a line.
inline constexpr const char* kAssetListName = "assets.list";

// resources/ beside the executable (a build tree) when it is there, else
// ../share/zintrel beside bin/ (an installed game).
std::string findResourceRoot(const std::string& executable);

// Why the folder cannot serve the game (missing, not a folder, or without
// some of the files its list names), or nothing when it is complete.
std::optional<std::string> checkResourceRoot(const std::string& root);
