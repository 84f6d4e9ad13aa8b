#pragma once
// What a keyboard or pad can focus and press: the buttons a finger could
// press on screen right now. Nodes that route touches to buttons of their
// own (the game's touch-routing layer, a UI touch group) offer them here, so
// menu navigation needs no knowledge of the game's classes.

#include <functional>
#include <vector>

#include "engine/base/geometry.h"

namespace zen {

class Node;

struct FocusTarget {
    Node* node = nullptr;    // identity; the button itself
    Rect box;                // on screen, world points
    Vec2 pressAt;            // where a finger presses it, world points
    bool preferred = false;  // the screen's main action: the first focus
};

class FocusSource {
public:
    // Appends the buttons a tap at their press point would reach now.
    virtual void appendFocusTargets(std::vector<FocusTarget>& out) const = 0;
    // True when a touch that begins at the point is taken by this source
    // before any layer sees it (a claimer's widget lies there).
    virtual bool takesTouchAt(Vec2 worldPoint) const {
        (void)worldPoint;
        return false;
    }
    virtual ~FocusSource() = default;
};

// The buttons on screen under `root`, in tree order (parents before
// children), leaving out those whose press point lies off `screen` (world
// points) or is taken by another source.
std::vector<FocusTarget> collectFocusTargets(Node& root, const Rect& screen);

// The box without the strips along its sides where `coveredAt` holds along
// the whole side (another source's widget over part of a button); the whole
// box when covering would leave nothing.
Rect uncoveredPart(const Rect& box, const std::function<bool(Vec2)>& coveredAt);

// Whether the node and every ancestor are visible.
bool shownOnScreen(const Node& node);

}  // namespace zen
