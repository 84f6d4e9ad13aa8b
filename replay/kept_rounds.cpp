#include "replay/kept_rounds.h"

#include "engine/base/log.h"
#include "engine/storage/data_folder.h"

namespace replay {

zen::Result<Replay> readReplayFile(const std::string& path) {
    zen::Result<std::string> bytes = zen::dataFolder().read(path);
    if (!bytes) return zen::fail(bytes.error(), bytes.errorKind());
    return decodeReplay(*bytes);
}

zen::Result<void> keepRound(const std::string& folder, const Replay& round) {
    zen::DataFolder& files = zen::dataFolder();
    const std::string bytes = encodeReplay(round);
    if (zen::Result<void> last = files.writeDurably(folder + "/" + kLastRoundFile, bytes); !last) return last;
    const std::string bestPath = folder + "/" + kBestRoundFile;
    const zen::Result<Replay> best = readReplayFile(bestPath);
    if (best && best->claimedScore >= round.claimedScore) return {};
    return files.writeDurably(bestPath, bytes);
}

RoundKeeper::RoundKeeper(Recorder recorder, std::string folder)
    : folder_(std::move(folder)), recorder_(recorder, [this](const Replay& round) { kept(round); }) {}

void RoundKeeper::kept(const Replay& round) {
    last_ = round;
    if (folder_.empty()) return;
    if (const zen::Result<void> written = keepRound(folder_, round); !written) {
        zen::log("the round's replay could not be kept: %s", written.error().c_str());
    } else if (onKept_) {
        onKept_();
    }
}

}  // namespace replay
