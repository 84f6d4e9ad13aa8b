// The replay file reader on arbitrary bytes. It must refuse or accept
// without crashing or hanging; what it accepts is a round within the
// limits, and writes back to bytes that read back to the same round.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "replay/replay_file.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zen::Result<replay::Replay> round = replay::decodeReplay(bytes);
    if (!round) {
        check(!round.error().empty() && round.error().find('\n') == std::string::npos);
        return 0;
    }
    check(!round->frames.empty() && round->frames.size() <= replay::kMaxFrames);
    for (const replay::Frame& f : round->frames) {
        check(std::isfinite(f.dt) && f.dt > 0.0f && f.dt <= 1.0f);
        check(f.inputs.size() <= replay::kMaxEventsPerFrame);
        for (const replay::Input& in : f.inputs)
            check(std::isfinite(in.point.x) && std::isfinite(in.point.y));
    }
    const std::string written = replay::encodeReplay(*round);
    const zen::Result<replay::Replay> again = replay::decodeReplay(written);
    check(again.ok());
    check(again->frames == round->frames && again->claimedScore == round->claimedScore);
    check(replay::encodeReplay(*again) == written);
    return 0;
}
