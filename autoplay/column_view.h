#pragma once
// What a player sees of the play columns, read from the running scene's
// node tree: which columns are on screen, where the tap target is and how
// solid, where the knob is and which way the arrow points. The game says
// which nodes are columns and their pictures (game/play/PlayColumns.h);
// nothing here reads a column's inner state, only those nodes' visibility,
// opacity and world geometry.

#include <optional>
#include <vector>

#include "engine/base/geometry.h"

namespace zen {
class Node;
}  // namespace zen

namespace autoplay {

struct ColumnView {
    enum class Kind { Tap, Slide };
    Kind kind = Kind::Tap;
    const zen::Node* layer = nullptr;  // identity across frames, never dereferenced by the bot
    zen::Rect area;                    // the column on screen, world points
    // A target asks for an answer: a tap target that can be seen, or an
    // arrow on a slider.
    bool targetShown = false;
    zen::Vec2 target;                     // tap: the target's centre
    zen::Vec2 knob;                       // slide: the knob's centre
    zen::Size knobSize;                   // slide: on screen
    float trackBottom = 0, trackTop = 0;  // slide: the track's ends, world y
    bool arrowUp = true;                  // slide: the arrow points up
};

// The columns on screen (the node and all its parents visible), left to
// right. Empty when the running scene has none.
std::vector<ColumnView> seeColumns(const zen::Node& root);

}  // namespace autoplay
