#pragma once
// The engine's log: printf-style lines. Every line goes to the installed sink
// (stderr by default); tests and the headless trace install their own.

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

using LogSink = std::function<void(std::string_view line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
__attribute__((format(printf, 1, 0))) void logv(const char* format, std::va_list args);
// Formats like printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Installs a sink for the lifetime of the object and collects the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace zen
