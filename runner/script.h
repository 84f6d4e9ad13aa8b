#pragma once
// The headless runner's script: one command per line, `#` starts a comment,
// arguments separated by blanks; a text argument with blanks is written in
// double quotes with JSON escapes. docs/runner.md describes every command.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/result.h"
#include "engine/scene/device_keys.h"

namespace runner {

struct SeedCmd {
    std::int64_t seed;
};
struct SetCmd {
    enum class Type { Int, Bool, String } type;
    std::string key;
    std::int32_t intValue = 0;
    bool boolValue = false;
    std::string stringValue;
};
struct FramesCmd {
    int frames;
};  // `wait` is converted to frames when parsed
struct TouchCmd {
    enum class Phase { Down, Move, Up } phase;
    int id;
    float x, y;
};
struct TapCmd {
    float x, y;
};
struct BackCmd {};
struct BackgroundCmd {};
struct ForegroundCmd {};
struct ReplyCmd {
    std::string text;
};
struct AnswerStandardCmd {
    int code;
    std::string first, second;
};
struct AnswerSocialCmd {
    int code;
    std::string message;
};
struct ScreenshotCmd {
    std::string file;
};
struct DumpCmd {};
// Keys and pad controls (named as in engine/scene/device_keys.h), through
// the input mapping.
struct KeyCmd {
    bool down;
    zen::Key key;
};
struct PadButtonCmd {
    bool down;
    zen::PadButton button;
};
struct PadAxisCmd {
    zen::PadAxis axis;
    float value;
};

using Command = std::variant<SeedCmd, SetCmd, FramesCmd, TouchCmd, TapCmd, BackCmd, BackgroundCmd,
                             ForegroundCmd, ReplyCmd, AnswerStandardCmd, AnswerSocialCmd, ScreenshotCmd,
                             DumpCmd, KeyCmd, PadButtonCmd, PadAxisCmd>;

struct ScriptLine {
    int line;  // 1-based, for messages
    Command command;
};

struct Script {
    std::vector<ScriptLine> lines;
};

// Parses a whole script. `frameRate` converts `wait SECONDS` to frames.
// On error returns the first bad line and why.
zen::Result<Script> parseScript(const std::string& text, double frameRate = 30.0);

// Splits one line into arguments (quotes and JSON escapes resolved); a `#`
// outside quotes ends the line. Returns an error text on a broken quote or
// escape.
zen::Result<std::vector<std::string>> tokenizeLine(const std::string& line);

}  // namespace runner
