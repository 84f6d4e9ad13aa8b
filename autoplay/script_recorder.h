#pragma once
// Writes the bot's touches as a headless-runner script, so a round the bot
// played can be replayed without it (the golden replay is made this way).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace autoplay {

class ScriptRecorder {
public:
    // The file is created at once; the header names the seed.
    ScriptRecorder(const std::string& path, std::optional<std::int64_t> seed);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // `frame`: frames completed since the recording began. Each call first
    // writes the frames run since the previous line.
    void touch(std::uint64_t frame, const char* phase, int id, zen::Vec2 at);
    void dump(std::uint64_t frame);
    // Any other script line (the bot's key and pad presses).
    void line(std::uint64_t frame, const std::string& text);
    // Writes the frames still missing and closes the file.
    void finish(std::uint64_t frame);

    // A name as one script argument: bare, or in quotes (with `"` and `\`
    // escaped) where bare it would not read back as itself: with a blank,
    // a `#` (a comment) or a quote in it.
    static std::string argument(std::string_view name);

    // Empty while everything reached the file; otherwise why not (the file
    // could not be created, a write or the close failed). The recording is
    // then incomplete and does not replay the round.
    const std::string& failure() const { return failure_; }

private:
    void catchUp(std::uint64_t frame);
    void put(const std::string& text);
    void failed(const char* what, int err);

    std::FILE* out_ = nullptr;
    std::uint64_t written_ = 0;
    std::string failure_;
};

}  // namespace autoplay
