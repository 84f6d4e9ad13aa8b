#pragma once
// What a window renderer needs to leave out a frame that would show exactly
// what the window already shows: clear() and submit() only record; at
// present the recorded frame is compared with the shown one, and drawn only
// when it differs, when the output changed size or when a texture changed
// since. The frame loop, actions and input run every frame either way.

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/draw_list.h"

namespace zen {

// A recorded frame: the clear colour and the lists submitted after it,
// concatenated, each ending in the frame (SetTarget kNoTexture).
struct RecordedFrame {
    Color4B clear{0, 0, 0, 255};
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> indices;
    std::vector<DrawCommand> commands;
    int outputWidth = 0, outputHeight = 0;

    void reset(Color4B color);
    void append(const DrawList& list);
    bool sameAs(const RecordedFrame& other) const;
};

class FrameRecorder {
public:
    void clear(Color4B color);
    void submit(const DrawList& list);
    // Something the shown frame was drawn from changed (a texture made,
    // updated or destroyed) or the picture was lost: the next present draws.
    void invalidate() { dirty_ = true; }

    // At present: whether the recorded frame must be drawn at this output
    // size. False means the window already shows it.
    bool needsDrawing(int outputWidth, int outputHeight);
    // The frame to draw (after needsDrawing), then: it is on screen now.
    const RecordedFrame& pending() const { return pending_; }
    void drawn();

    // The latest picture: the frame being recorded, or the shown one when
    // nothing was cleared or submitted since the last present.
    const RecordedFrame& latest() const { return pendingIsShown_ ? shown_ : pending_; }

private:
    // A caller that draws or presents without clearing first adds to (or
    // shows again) the shown picture; only that rare caller pays the copy.
    void takeShownIfNotCleared();

    RecordedFrame pending_, shown_;
    // Since the last present nothing was cleared or submitted: the frame
    // being recorded is the shown one (pending_ holds stale storage).
    bool pendingIsShown_ = false;
    bool dirty_ = true;
};

}  // namespace zen
