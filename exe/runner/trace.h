#pragma once
// The headless runner's trace: one JSON object per line, each with `frame`
// (frames completed since launch) and `kind`. docs/runner.md lists the kinds.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// Builds one JSON object member by member, in insertion order.
class JsonLine {
public:
    JsonLine& field(std::string_view key, std::string_view text);
    JsonLine& field(std::string_view key, const char* text) { return field(key, std::string_view(text)); }
    JsonLine& field(std::string_view key, std::int64_t number);
    JsonLine& field(std::string_view key, int number) { return field(key, static_cast<std::int64_t>(number)); }
    JsonLine& field(std::string_view key, float number);
    JsonLine& field(std::string_view key, bool value);
    JsonLine& fieldStrings(std::string_view key, const std::vector<std::string>& texts);
    // A member whose value is already JSON text.
    JsonLine& raw(std::string_view key, std::string_view json);
    std::string str() const { return body_ + "}"; }

private:
    void key(std::string_view k);
    std::string body_ = "{";
};

// Shortest text that reads back as the same float; integers without ".0".
std::string formatFloat(float value);

class TraceWriter {
public:
    // Writes to the file (an empty path discards everything).
    bool open(const std::string& path);
    ~TraceWriter();

    void setFrame(std::int64_t frame) { frame_ = frame; }
    std::int64_t frame() const { return frame_; }

    // Starts an object with frame and kind; finish it with write().
    JsonLine begin(std::string_view kind) const;
    void write(const JsonLine& line);

    // Every occurrence of these texts is written as *** (secrets).
    void addSecret(std::string secret);
    std::string mask(std::string text) const;

private:
    std::FILE* file_ = nullptr;
    std::int64_t frame_ = 0;
    std::vector<std::string> secrets_;
};

}  // namespace runner
