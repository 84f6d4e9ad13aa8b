#include "runner/trace.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/base/json_write.h"
#include "engine/base/number_text.h"

namespace runner {
namespace {

using Buffer = rapidjson::StringBuffer;

}  // namespace

std::string formatFloat(float value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0f) return "0";  // also folds -0 so traces do not differ by sign of zero
    char buf[32];
    auto [end, ec] = zen::floatToChars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "null";
    return std::string(buf, end);
}

JsonLine& JsonLine::add(std::string_view key, Value value) {
    members_.emplace_back(std::string(key), std::move(value));
    return *this;
}

JsonLine& JsonLine::field(std::string_view k, std::string_view text) {
    return add(k, std::string(text));
}
JsonLine& JsonLine::field(std::string_view k, std::int64_t number) {
    return add(k, number);
}
JsonLine& JsonLine::field(std::string_view k, float number) {
    return add(k, Json{formatFloat(number)});
}
JsonLine& JsonLine::field(std::string_view k, bool value) {
    return add(k, value);
}
JsonLine& JsonLine::fieldStrings(std::string_view k, const std::vector<std::string>& texts) {
    return add(k, texts);
}
JsonLine& JsonLine::fieldObjects(std::string_view k, const std::vector<JsonLine>& objects) {
    return add(k, objects);
}

template <class Writer>
void JsonLine::writeTo(Writer& writer) const {
    writer.StartObject();
    for (const auto& [key, value] : members_) {
        zen::writeJsonText(writer, key, true);
        if (const auto* text = std::get_if<std::string>(&value)) {
            zen::writeJsonText(writer, *text);
        } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
            writer.Int64(*number);
        } else if (const auto* flag = std::get_if<bool>(&value)) {
            writer.Bool(*flag);
        } else if (const auto* json = std::get_if<Json>(&value)) {
            writer.RawValue(json->text.data(), json->text.size(), rapidjson::kObjectType);
        } else if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
            writer.StartArray();
            for (const std::string& item : *texts) zen::writeJsonText(writer, item);
            writer.EndArray();
        } else {
            writer.StartArray();
            for (const JsonLine& object : std::get<std::vector<JsonLine>>(value)) object.writeTo(writer);
            writer.EndArray();
        }
    }
    writer.EndObject();
}

std::string JsonLine::str() const {
    Buffer buffer;
    rapidjson::Writer<Buffer> writer(buffer);
    writeTo(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string JsonLine::list(const std::vector<JsonLine>& objects) {
    Buffer buffer;
    rapidjson::Writer<Buffer> writer(buffer);
    writer.StartArray();
    for (const JsonLine& object : objects) object.writeTo(writer);
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool TraceWriter::open(const std::string& path) {
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

bool TraceWriter::close(std::string* why) {
    if (!file_) return writeError_ == 0;
    if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno;
    file_ = nullptr;
    if (writeError_ != 0 && why) *why = std::generic_category().message(writeError_);
    return writeError_ == 0;
}

TraceWriter::~TraceWriter() {
    close();
}

JsonLine TraceWriter::begin(std::string_view kind) const {
    JsonLine line;
    line.field("frame", frame_).field("kind", kind);
    return line;
}

void TraceWriter::write(const JsonLine& line) {
    if (!file_ || muted_) return;
    const std::string text = line.str() + '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() && writeError_ == 0)
        writeError_ = errno != 0 ? errno : EIO;
}

JsonLine TraceWriter::bridgeCall(std::string_view method, const std::vector<std::string>& args) const {
    std::vector<std::string> masked;
    masked.reserve(args.size());
    for (const std::string& a : args) masked.push_back(mask(a));
    JsonLine line = begin("bridge");
    line.field("method", method).fieldStrings("args", masked);
    return line;
}

void TraceWriter::addSecret(std::string secret) {
    if (!secret.empty()) secrets_.push_back(std::move(secret));
}

std::string TraceWriter::mask(std::string text) const {
    for (const auto& s : secrets_) {
        std::size_t at = 0;
        while ((at = text.find(s, at)) != std::string::npos) {
            text.replace(at, s.size(), "***");
            at += 3;
        }
    }
    return text;
}

}  // namespace runner
