#pragma once
// How the bot's thumbs aim, in both of its styles: how far from what they
// aim at they land, and the whole design points its touches are given in
// (so that a recording, which writes whole points, replays exactly).

#include <algorithm>
#include <cmath>

#include "autoplay/column_view.h"
#include "engine/base/geometry.h"

namespace autoplay {

// Where a thumb lands around what it aims at, in points.
inline constexpr float kTapScatter = 24.0f;
inline constexpr float kGrabScatter = 20.0f;
inline constexpr float kDragWobble = 4.0f;
// Keeps a touch clear of the column's edges, which do not count.
inline constexpr float kEdgeMargin = 8.0f;

inline zen::Vec2 wholePoints(zen::Vec2 p) {
    return {static_cast<float>(std::lround(p.x)), static_cast<float>(std::lround(p.y))};
}

// `x` kept inside the column, clear of its edges.
inline float insideColumn(const ColumnView& view, float x) {
    return std::clamp(x, view.area.minX() + kEdgeMargin, view.area.maxX() - kEdgeMargin);
}

}  // namespace autoplay
