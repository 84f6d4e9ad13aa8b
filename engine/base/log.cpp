/*
 * Formats a printf-style line into a string and hands it to the installed sink, or to stderr while
 * there is none. The sink and the notice listener are statics made on first use, with no lock
 * around them. Each setter returns the value it replaced so that it can be put back, as LogCapture
 * does; nested captures must therefore end in the reverse order of their creation.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <vector>

namespace zen {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

NoticeListener& noticeListener() {
    static NoticeListener l;
    return l;
}

__attribute__((format(printf, 1, 0))) std::string vformat(const char* format, std::va_list args) {
    // Measuring uses up a va_list, so the first vsnprintf gets a copy and args stays fresh for the
    // second, which writes the text.
    std::va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error and an empty result both come back as an empty string.
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

}  // namespace

void logv(const char* format, std::va_list args) {
    const std::string line = vformat(format, args);
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

std::string formatString(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    return s;
}

LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void notice(std::string_view brief, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    if (sink()) sink()(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (noticeListener()) noticeListener()(brief);
}

NoticeListener setNoticeListener(NoticeListener listener) {
    NoticeListener previous = std::move(noticeListener());
    noticeListener() = std::move(listener);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace zen
