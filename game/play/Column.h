#pragma once
// What the two kinds of play column share: their width, the hint, the red
// warning flash and the way they pick their touch out of an event (their
// clock is ColumnCountdown).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"

namespace zen {
class LabelBMFont;
class LayerColor;
class Touch;
}  // namespace zen

inline constexpr float kColumnWidth = 236.0f;

// Strictly between the column's left edge and left edge + width.
inline bool isInsideColumn(float x, float columnLeft) {
    return x > columnLeft && x < columnLeft + kColumnWidth;
}

// The touch a column listens to in one event: the only one; of two, the
// first that lies inside the column, else the second if it does; nothing
// when neither does, and nothing for three or more fingers. A single touch
// is taken wherever it is.
std::optional<zen::Vec2> chooseColumnTouch(const std::vector<zen::Touch*>& touches, float columnLeft);

// The hint ("tap", "slide") shows during a column's first two starts of
// the game and never in the tutorial, whose starts are not counted.
void showColumnHint(zen::LabelBMFont& hint, std::int32_t& startCount, bool tutorial);

// A hidden red layer of the column's size that pulses five times a second
// once shown: the pulse runs from the start, so showing it is enough.
zen::LayerColor* createColumnWarning(float height);
