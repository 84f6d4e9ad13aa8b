#pragma once
// A recorded round (docs/replays.md): what the round started from and every
// input it received, frame by frame, as the engine delivered it. The same
// bytes are read and written by the desktop program, the headless runner and
// the browser page, so a round recorded by one verifies in the others.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/result.h"
#include "engine/scene/engine_random.h"

namespace replay {

// The version this build writes; it reads this one only (a replay of another
// version would not play the same round).
constexpr std::uint8_t kFormatVersion = 1;
// A file larger than this is refused before it is read.
constexpr std::size_t kMaxFileBytes = 4u << 20u;
// A day of play at 30 frames a second.
constexpr std::uint32_t kMaxFrames = 30u * 60u * 60u * 24u;
// Inputs of one frame: more than a host's whole queue ever holds.
constexpr std::uint32_t kMaxEventsPerFrame = 4096;
// The stored achievement text is a few dozen bytes.
constexpr std::size_t kMaxAchievementText = 4096;

// Who recorded it; shown, never acted on.
enum class Recorder : std::uint8_t { Headless = 0, Desktop = 1, Browser = 2 };

// The state a round starts from. The game draws from lrand48, the effects
// from the engine's generator; both are taken twice: when the round's screen
// is built (its constructor draws) and when it becomes the running one (the
// screen it replaces may draw in between).
struct RoundStart {
    std::array<std::uint16_t, 3> gameRandomAtBuild{};
    std::array<std::uint16_t, 3> gameRandomAtStart{};
    zen::EngineRandom::State engineRandomAtBuild;
    zen::EngineRandom::State engineRandomAtStart;
    // What the round reads of the player's profile.
    std::int32_t bestScore = 0;
    std::int32_t goal = 0;
    bool soundOn = true;
    bool musicOn = true;
    std::string achievements;  // the achievement table's stored text
};

// One input as the engine delivered it.
struct Input {
    enum class Kind : std::uint8_t { Began = 0, Moved = 1, Ended = 2, Cancelled = 3, Back = 4 };
    Kind kind = Kind::Began;
    std::int32_t id = 0;  // touches only
    zen::Vec2 point;      // touches only, design points
    bool operator==(const Input&) const = default;
};

struct Frame {
    float dt = 0.0f;
    std::vector<Input> inputs;
    bool operator==(const Frame&) const = default;
};

struct Replay {
    std::uint8_t version = kFormatVersion;
    Recorder recorder = Recorder::Headless;
    std::int64_t claimedScore = 0;
    // Frames the game had completed when the round's screen was built (the
    // trace of a replay is stamped from here, as the original's was).
    std::uint64_t startFrame = 0;
    RoundStart start;
    // The frames of the round, from its first until the one that showed the
    // game-over screen.
    std::vector<Frame> frames;
};

std::string encodeReplay(const Replay& replay);
// Refuses, with a one-line reason, anything that is not a whole replay of
// this version: a foreign file, a damaged or truncated one, an oversized
// one, values no recording can hold.
zen::Result<Replay> decodeReplay(std::string_view bytes);

const char* recorderName(Recorder recorder);

}  // namespace replay
