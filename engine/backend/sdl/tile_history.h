#pragma once
// The tiles (dirty_tiles.h) of the last pictures a window presented, newest
// first, for drawing a frame over a back buffer that still holds one of
// them: the software window's surface keeps the last picture (age 1); an
// OpenGL back buffer holds the one presented `age` swaps ago, as the driver
// reports it (buffer_age.h). Only the tiles where the new frame differs from
// that picture are drawn; that is every tile that changed in any of the
// frames presented since.

#include <array>
#include <vector>

#include "engine/render/dirty_tiles.h"

namespace zen {

class TileHistory {
public:
    // Back buffers older than this are drawn whole.
    static constexpr int kFrames = 4;

    enum class Redraw {
        Same,   // the frame is the picture shown now: nothing to draw or present
        Parts,  // draw only the parts given (none: the back buffer already holds it), then present
        Whole,  // draw the whole frame
    };
    // How to present the frame whose tiles are `next` over a back buffer
    // holding the picture presented `age` presents ago (0: unknown).
    Redraw compare(const DirtyTiles& next, int age, std::vector<TileRect>& parts) const;
    // `next` was presented: it is the newest picture now (`next` is left with
    // the storage of the oldest, for building the next frame into).
    void presented(DirtyTiles& next);
    // The pictures are lost: the next frame is drawn whole.
    void forget() { count_ = 0; }

private:
    std::array<DirtyTiles, kFrames> frames_;
    int count_ = 0;
};

}  // namespace zen
