#pragma once
// Starting a helper program without a shell: the arguments reach it as given,
// one argv element each, so no text in them can change what runs.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (looked up in PATH) with the arguments and does not wait for
// it. False when it could not be started. Children that have ended are reaped
// on later calls.
bool spawnDetached(const std::vector<std::string>& argv);

// Like spawnDetached, and for its first `watchFrames` frames the child is
// looked at once per frame (on the frame queue): if it ends in that time,
// `ended` gets its exit code (128 + the signal when a signal ended it).
bool spawnWatched(const std::vector<std::string>& argv, std::function<void(int exitCode)> ended,
                  int watchFrames = 300);

}  // namespace platform
