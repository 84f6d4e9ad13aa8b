#include "autoplay/script_recorder.h"

#include <cerrno>
#include <cmath>
#include <system_error>

namespace autoplay {

ScriptRecorder::ScriptRecorder(const std::string& path, std::optional<std::int64_t> seed)
    : out_(std::fopen(path.c_str(), "wb")) {
    if (!out_) {
        failed("cannot create it", errno);
        return;
    }
    put("# A round played by the bot (zintrel --autoplay), recorded as its touches or presses.\n");
    if (seed) put("seed " + std::to_string(*seed) + "\n");
}

ScriptRecorder::~ScriptRecorder() {
    if (out_) std::fclose(out_);
}

void ScriptRecorder::failed(const char* what, int err) {
    if (failure_.empty()) failure_ = std::string(what) + ": " + std::generic_category().message(err);
}

void ScriptRecorder::put(const std::string& text) {
    if (!out_) return;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) failed("write failed", errno);
}

std::string ScriptRecorder::argument(std::string_view name) {
    if (!name.empty() && name.find_first_of(" \t\r#\"") == std::string_view::npos) return std::string(name);
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

void ScriptRecorder::catchUp(std::uint64_t frame) {
    if (frame > written_) put("frames " + std::to_string(frame - written_) + "\n");
    written_ = frame;
}

void ScriptRecorder::touch(std::uint64_t frame, const char* phase, int id, zen::Vec2 at) {
    if (!out_) return;
    catchUp(frame);
    // The bot touches whole points, so the text is exact.
    put(std::string(phase) + ' ' + std::to_string(id) + ' ' + std::to_string(std::lround(at.x)) + ' ' +
        std::to_string(std::lround(at.y)) + "\n");
}

void ScriptRecorder::line(std::uint64_t frame, const std::string& text) {
    if (!out_) return;
    catchUp(frame);
    put(text + "\n");
}

void ScriptRecorder::dump(std::uint64_t frame) {
    if (!out_) return;
    catchUp(frame);
    put("dump\n");
}

void ScriptRecorder::finish(std::uint64_t frame) {
    if (!out_) return;
    catchUp(frame);
    if (std::fclose(out_) != 0) failed("write failed", errno);
    out_ = nullptr;
}

}  // namespace autoplay
