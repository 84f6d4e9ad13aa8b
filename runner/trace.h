#pragma once
// The headless runner's trace: one JSON object per line, each with `frame`
// (frames completed since launch) and `kind`. docs/runner.md lists the kinds.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runner {

// One JSON object, member by member in insertion order, written by
// RapidJSON's writer: texts are escaped the way it escapes them (ill-formed
// UTF-8 is replaced first, so every line is valid JSON), floats as
// formatFloat writes them.
class JsonLine {
public:
    JsonLine& field(std::string_view key, std::string_view text);
    JsonLine& field(std::string_view key, const char* text) { return field(key, std::string_view(text)); }
    JsonLine& field(std::string_view key, std::int64_t number);
    JsonLine& field(std::string_view key, int number) {
        return field(key, static_cast<std::int64_t>(number));
    }
    JsonLine& field(std::string_view key, float number);
    JsonLine& field(std::string_view key, bool value);
    JsonLine& fieldStrings(std::string_view key, const std::vector<std::string>& texts);
    JsonLine& fieldObjects(std::string_view key, const std::vector<JsonLine>& objects);
    std::string str() const;
    // A JSON list of objects, on one line.
    static std::string list(const std::vector<JsonLine>& objects);

private:
    // Text already in JSON form (numbers, nested values) is kept apart from
    // texts still to be escaped.
    struct Json {
        std::string text;
    };
    using Value =
        std::variant<std::string, std::int64_t, bool, Json, std::vector<std::string>, std::vector<JsonLine>>;
    JsonLine& add(std::string_view key, Value value);
    // Writes the object into a writer, nested objects into the same one.
    template <class Writer>
    void writeTo(Writer& writer) const;
    std::vector<std::pair<std::string, Value>> members_;
};

// The one text of a float in the trace, as a number or inside a text:
// shortest text that reads back as the same float, integers without ".0",
// -0 as 0, and null for what JSON cannot carry (infinities, NaN).
std::string formatFloat(float value);

class TraceWriter {
public:
    // Writes to the file (an empty path discards everything).
    bool open(const std::string& path);
    // Closes the file; false when any line could not be written (a full
    // disk, a file-size limit), with the system's reason in `why`.
    bool close(std::string* why = nullptr);
    ~TraceWriter();

    void setFrame(std::int64_t frame) { frame_ = frame; }
    // While muted, write() drops what it is given (a replay's launch).
    void setMuted(bool muted) { muted_ = muted; }
    std::int64_t frame() const { return frame_; }

    // Starts an object with frame and kind; finish it with write().
    JsonLine begin(std::string_view kind) const;
    void write(const JsonLine& line);

    // A call into the platform side: the method and the texts as sent, each
    // of them masked.
    JsonLine bridgeCall(std::string_view method, const std::vector<std::string>& args) const;

    // Every occurrence of these texts is written as *** (secrets). The one
    // masking of the program: whatever the trace writes from outside text
    // goes through it.
    void addSecret(std::string secret);
    std::string mask(std::string text) const;

private:
    std::FILE* file_ = nullptr;
    int writeError_ = 0;  // errno of the first failed write
    std::int64_t frame_ = 0;
    bool muted_ = false;
    std::vector<std::string> secrets_;
};

}  // namespace runner
