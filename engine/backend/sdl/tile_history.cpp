#include "engine/backend/sdl/tile_history.h"

#include <algorithm>
#include <utility>

namespace zen {

TileHistory::Redraw TileHistory::compare(const DirtyTiles& next, int age,
                                         std::vector<TileRect>& parts) const {
    parts.clear();
    if (count_ == 0) return Redraw::Whole;
    // The window shows the newest picture whatever the back buffer holds.
    const bool comparable = next.changedSince(frames_[0], parts);
    if (comparable && parts.empty()) return Redraw::Same;
    if (age == 1) return comparable ? Redraw::Parts : Redraw::Whole;
    if (age < 1 || age > count_ || !next.changedSince(frames_[static_cast<std::size_t>(age - 1)], parts))
        return Redraw::Whole;
    return Redraw::Parts;
}

void TileHistory::presented(DirtyTiles& next) {
    std::rotate(frames_.begin(), frames_.end() - 1, frames_.end());
    std::swap(frames_[0], next);
    count_ = std::min(count_ + 1, kFrames);
}

}  // namespace zen
