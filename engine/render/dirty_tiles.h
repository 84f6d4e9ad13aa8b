#pragma once
// Which parts of a window's picture a new frame changes, for a renderer
// whose back buffer keeps the last picture (SDL's software renderer draws
// into the window's own surface): the output is cut into 16 × 16 tiles, and
// each tile gets a hash of everything drawn over it, in order (the clear
// colour, then every triangle whose bounds reach it: its corners, colours
// and texture coordinates, its blend mode and texture, and that texture's
// generation, which changes with its pixels). A tile whose hash is the one
// of the shown picture shows the same pixels and need not be drawn again.
// What a frame draws into a render target reaches no tile itself: it is
// hashed as the target's content, which stands for the target's pixels
// wherever the frame samples it afterwards. A frame that clears mid-list,
// or draws into a target it sampled before, is drawn whole.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/frame_recorder.h"

namespace zen {

struct TileRect {
    int x = 0, y = 0, w = 0, h = 0;  // output pixels, y down
};

class DirtyTiles {
public:
    static constexpr int kTileSize = 16;
    // More rectangles than this are merged: each is a pass over the frame.
    static constexpr std::size_t kMaxRects = 24;

    // The hashes of `frame` drawn over an output of `outputWidth` ×
    // `outputHeight` pixels, design points scaled by (scaleX, scaleY) with
    // the design's y flipped over `designHeight`. `generation` tells a
    // texture's current generation.
    void build(const RecordedFrame& frame, int designHeight, float scaleX, float scaleY, int outputWidth,
               int outputHeight, const std::function<std::uint64_t(TextureId)>& generation);
    // False when the frame must be drawn whole (a clear mid-list, a target
    // drawn into after it was sampled, nothing
    // shown yet at this size); otherwise `out` holds the rectangles where it
    // differs from `shown` (none: the picture is the same).
    bool changedSince(const DirtyTiles& shown, std::vector<TileRect>& out) const;
    // Forgets the picture: the next comparison with it draws whole.
    void forget() { hashes_.clear(); }
    // Share of tiles in the last comparison that differed (0 … 1).
    double lastChangedShare() const { return changedShare_; }

    // Output pixels (y down) that a command's triangles span.
    struct Span {
        float x0, y0, x1, y1;
    };
    // Of the last build, one per command: empty (x0 > x1) for a command that
    // draws nothing into the output (a target's, a clear, a switch).
    const std::vector<Span>& commandSpans() const { return spans_; }

private:
    // The hash of what this frame drew into `target` (0: nothing yet).
    std::uint64_t drawnInto(TextureId target) const;

    int columns_ = 0, rows_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    bool whole_ = true;  // drawn whole whatever the other picture
    std::vector<std::uint64_t> hashes_;
    std::vector<std::pair<TextureId, std::uint64_t>> targets_;  // drawn into this frame
    std::vector<TextureId> sampled_;  // textures sampled before anything was drawn into them
    std::vector<Span> spans_;
    mutable double changedShare_ = 1;
};

}  // namespace zen
