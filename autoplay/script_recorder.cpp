#include "autoplay/script_recorder.h"

#include <cmath>

namespace autoplay {

ScriptRecorder::ScriptRecorder(const std::string& path, std::optional<std::int64_t> seed)
    : out_(path, std::ios::binary | std::ios::trunc) {
    out_ << "# A round played by the bot (zintrel --autoplay), recorded as its touches or presses.\n";
    if (seed) out_ << "seed " << *seed << "\n";
}

ScriptRecorder::~ScriptRecorder() {
    if (out_.is_open()) out_.close();
}

void ScriptRecorder::catchUp(std::uint64_t frame) {
    if (frame > written_) out_ << "frames " << (frame - written_) << "\n";
    written_ = frame;
}

void ScriptRecorder::touch(std::uint64_t frame, const char* phase, int id, zen::Vec2 at) {
    if (!out_.is_open()) return;
    catchUp(frame);
    // The bot touches whole points, so the text is exact.
    out_ << phase << ' ' << id << ' ' << std::lround(at.x) << ' ' << std::lround(at.y) << "\n";
}

void ScriptRecorder::line(std::uint64_t frame, const std::string& text) {
    if (!out_.is_open()) return;
    catchUp(frame);
    out_ << text << "\n";
}

void ScriptRecorder::dump(std::uint64_t frame) {
    if (!out_.is_open()) return;
    catchUp(frame);
    out_ << "dump\n";
}

void ScriptRecorder::finish(std::uint64_t frame) {
    if (!out_.is_open()) return;
    catchUp(frame);
    out_.close();
}

}  // namespace autoplay
