#pragma once
// The last round and the best round, kept in the player's data folder as
// replay files, each replaced durably (as the settings file is): a crash
// leaves the old file or the new one, never half of one.

#include <functional>
#include <optional>
#include <string>

#include "engine/base/result.h"
#include "replay/replay_file.h"
#include "replay/round_recorder.h"

namespace replay {

inline constexpr const char* kLastRoundFile = "last-round.zrp";
inline constexpr const char* kBestRoundFile = "best-round.zrp";

// Writes `round` as the last round, and as the best when it scored more than
// the kept best (or no readable best is kept). `folder` is the data folder.
zen::Result<void> keepRound(const std::string& folder, const Replay& round);

// A replay file through the data folder: size checked before it is read.
zen::Result<Replay> readReplayFile(const std::string& path);

// Records every round and keeps it in the data folder (none: the rounds
// are only remembered for this run).
class RoundKeeper {
public:
    RoundKeeper(Recorder recorder, std::string folder);
    void setOnKept(std::function<void()> onKept) { onKept_ = std::move(onKept); }
    void install() { recorder_.install(); }
    void uninstall() { recorder_.uninstall(); }
    // The last round played in this run.
    const std::optional<Replay>& lastRound() const { return last_; }

private:
    void kept(const Replay& round);
    std::string folder_;
    std::optional<Replay> last_;
    std::function<void()> onKept_;
    RoundRecorder recorder_;
};

}  // namespace replay
