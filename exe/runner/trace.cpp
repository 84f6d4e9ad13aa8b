#include "exe/runner/trace.h"

#include "engine/base/json_text.h"

#include <charconv>
#include <cmath>

#include "engine/base/number_text.h"

namespace runner {

std::string formatFloat(float value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0f) return "0";  // also folds -0 so traces do not differ by sign of zero
    char buf[32];
    auto [end, ec] = zen::floatToChars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "null";
    return std::string(buf, end);
}

void JsonLine::key(std::string_view k) {
    if (body_.size() > 1) body_ += ',';
    zen::appendJsonString(body_, k);
    body_ += ':';
}

JsonLine& JsonLine::field(std::string_view k, std::string_view text) {
    key(k);
    zen::appendJsonString(body_, text);
    return *this;
}

JsonLine& JsonLine::field(std::string_view k, std::int64_t number) {
    key(k);
    body_ += std::to_string(number);
    return *this;
}

JsonLine& JsonLine::field(std::string_view k, float number) {
    key(k);
    body_ += formatFloat(number);
    return *this;
}

JsonLine& JsonLine::field(std::string_view k, bool value) {
    key(k);
    body_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::fieldStrings(std::string_view k, const std::vector<std::string>& texts) {
    key(k);
    body_ += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) body_ += ',';
        zen::appendJsonString(body_, texts[i]);
    }
    body_ += ']';
    return *this;
}

JsonLine& JsonLine::raw(std::string_view k, std::string_view json) {
    key(k);
    body_ += json;
    return *this;
}

bool TraceWriter::open(const std::string& path) {
    // file_ stays null for an empty path, which is what makes write() discard its lines.
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

TraceWriter::~TraceWriter() {
    if (file_) std::fclose(file_);
}

JsonLine TraceWriter::begin(std::string_view kind) const {
    JsonLine line;
    // The frame is taken when the line is begun, not when it is written.
    line.field("frame", frame_).field("kind", kind);
    return line;
}

void TraceWriter::write(const JsonLine& line) {
    if (!file_) return;
    const std::string text = line.str();
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
}

void TraceWriter::addSecret(std::string secret) {
    // An empty secret would be found at every position, and the loop in mask() would never end.
    if (!secret.empty()) secrets_.push_back(std::move(secret));
}

std::string TraceWriter::mask(std::string text) const {
    for (const auto& s : secrets_) {
        std::size_t at = 0;
        while ((at = text.find(s, at)) != std::string::npos) {
            text.replace(at, s.size(), "***");
            // Continues after the inserted stars, so a secret made of stars is not found again in
            // its own replacement. With the secret "ab", "xabab" becomes "x***ab", the search
            // resumes at 4, and the result is "x******".
            at += 3;
        }
    }
    return text;
}

}  // namespace runner
