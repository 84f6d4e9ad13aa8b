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
void logv(const char* format, std::va_list args);
// Formats like printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Something the player must learn (progress that cannot be kept): the line
// goes to the log and to stderr (once when the log is stderr itself), and
// `brief`, a short sentence fit for the screen, to the notice listener that a
// host with a screen installs. Frame thread only.
void notice(std::string_view brief, const char* format, ...) __attribute__((format(printf, 2, 3)));
using NoticeListener = std::function<void(std::string_view brief)>;
// Replaces the listener; returns the previous one.
NoticeListener setNoticeListener(NoticeListener listener);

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
