#pragma once
// Writes the bot's touches as a headless-runner script, so a round the bot
// played can be replayed without it (the golden replay is made this way).

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace autoplay {

class ScriptRecorder {
public:
    // The file is created at once; the header names the seed.
    ScriptRecorder(const std::string& path, std::optional<std::int64_t> seed);
    ~ScriptRecorder();
    bool isOpen() const { return out_.is_open() && out_.good(); }

    // `frame`: frames completed since the recording began. Each call first
    // writes the frames run since the previous line.
    void touch(std::uint64_t frame, const char* phase, int id, zen::Vec2 at);
    void dump(std::uint64_t frame);
    // Any other script line (the bot's key and pad presses).
    void line(std::uint64_t frame, const std::string& text);
    // Writes the frames still missing and closes the file.
    void finish(std::uint64_t frame);

private:
    void catchUp(std::uint64_t frame);

    std::ofstream out_;
    std::uint64_t written_ = 0;
};

}  // namespace autoplay
