#pragma once
// Replayed rounds without a window (docs/replays.md): the trace of a
// recorded round, written as the original run wrote it from the round's
// start, and the verification of a replay's claimed score.

#include <cstdio>
#include <string>

#include "engine/base/result.h"
#include "replay/replay_file.h"

namespace runner {

// A replay file named on the command line, its size checked before it is
// read; the error names the file.
zen::Result<replay::Replay> readReplay(const std::string& path);

// Plays the round headless and writes its trace (an empty path: none).
// Returns 0 when the round was played to its end, 1 when the trace cannot be
// written or the round went otherwise than recorded, 2 for a bad file.
int traceReplay(const std::string& replayPath, const std::string& tracePath, const std::string& resources);

// Plays the round headless as fast as it goes and writes `score N` and
// whether it is the claimed one to `out`. Returns 0 when it is, 1 when it is
// not, 2 for a bad file (said on stderr).
int verifyReplay(const std::string& replayPath, const std::string& resources, std::FILE* out);

}  // namespace runner
