#include "engine/render/frame_recorder.h"

#include <cstring>
#include <utility>

namespace zen {

void RecordedFrame::reset(Color4B color) {
    clear = color;
    vertices.clear();
    indices.clear();
    commands.clear();
}

void RecordedFrame::append(const DrawList& list) {
    const auto vertexBase = static_cast<std::uint32_t>(vertices.size());
    const auto indexBase = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), list.vertices().begin(), list.vertices().end());
    indices.insert(indices.end(), list.indices().begin(), list.indices().end());
    for (DrawCommand cmd : list.commands()) {
        // Offsets count from the start of their own list: after 100 recorded vertices, a command
        // at 20 moves to 120. The indices need no shift, being relative to their command's first
        // vertex.
        cmd.firstVertex += vertexBase;
        cmd.firstIndex += indexBase;
        commands.push_back(cmd);
    }
    // A list always ends drawing into the frame, whatever it named last.
    if (!list.commands().empty() && list.commands().back().kind == DrawCommand::Kind::SetTarget &&
        list.commands().back().texture == kNoTexture)
        return;
    DrawCommand back;
    back.kind = DrawCommand::Kind::SetTarget;
    back.texture = kNoTexture;
    commands.push_back(back);
}

bool RecordedFrame::sameAs(const RecordedFrame& other) const {
    auto bytesEqual = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    if (clear != other.clear || outputWidth != other.outputWidth || outputHeight != other.outputHeight)
        return false;
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ, which costs an extra
    // draw at worst.
    if (!bytesEqual(vertices, other.vertices) || !bytesEqual(indices, other.indices)) return false;
    if (commands.size() != other.commands.size()) return false;
    // Field by field, because the padding inside a command may differ between equal commands.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& a = commands[i];
        const DrawCommand& b = other.commands[i];
        if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture || a.color != b.color ||
            a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount ||
            a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
            return false;
    }
    return true;
}

void FrameRecorder::clear(Color4B color) {
    pending_.reset(color);
    // Without this the next submit would copy the shown frame over the new recording.
    pendingIsShown_ = false;
}

void FrameRecorder::submit(const DrawList& list) {
    takeShownIfNotCleared();
    pending_.append(list);
}

bool FrameRecorder::needsDrawing(int outputWidth, int outputHeight) {
    // Nothing cleared or submitted since the last present: the shown frame
    // again, without copying it to compare.
    if (pendingIsShown_ && !dirty_ && outputWidth == shown_.outputWidth &&
        outputHeight == shown_.outputHeight)
        return false;
    takeShownIfNotCleared();
    pending_.outputWidth = outputWidth;
    pending_.outputHeight = outputHeight;
    return dirty_ || !pending_.sameAs(shown_);
}

void FrameRecorder::drawn() {
    dirty_ = false;
    // Swapping instead of copying lets the next recording reuse the older frame's storage.
    std::swap(pending_, shown_);
    pendingIsShown_ = true;
}

void FrameRecorder::takeShownIfNotCleared() {
    if (!pendingIsShown_) return;
    pending_ = shown_;
    pendingIsShown_ = false;
}

}  // namespace zen
