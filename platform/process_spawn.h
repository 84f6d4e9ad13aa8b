#pragma once
// Starting a helper program without a shell: the arguments reach it as given,
// one argv element each, so no text in them can change what runs.

#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (looked up in PATH) with the arguments and does not wait for
// it. False when it could not be started. Children that have ended are reaped
// on later calls.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
