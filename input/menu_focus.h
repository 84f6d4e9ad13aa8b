#pragma once
// Which button a keyboard or pad has in focus, and where the arrows take it:
// to the nearest button in the arrow's direction (within 45 degrees, wider
// only when nothing lies there), preferring ones straight ahead over ones
// off to the side. A screen's first focus is the button it
// prefers (its main action), else the one nearest its middle.

#include <vector>

#include "engine/base/object.h"
#include "engine/scene/focus.h"
#include "engine/scene/node.h"

namespace input {

enum class Direction { Up, Down, Left, Right };

class MenuFocus {
public:
    // The buttons on screen now. Until the player moves it, the focus is the
    // screen's first focus as it stands (a main action that shows up late,
    // once the screen takes touches or an overlay opens, takes it). Once
    // moved, it stays on its button while that is among them, and otherwise
    // goes back to the first focus.
    void refresh(std::vector<zen::FocusTarget> targets, zen::Size screen);
    // Moves the focus; stays when nothing lies that way.
    void move(Direction direction);
    // Null when the screen has no button.
    const zen::FocusTarget* focused() const;
    const std::vector<zen::FocusTarget>& targets() const { return targets_; }
    void clear();

    // The button an arrow would reach from `from`, or -1.
    static int neighbour(const std::vector<zen::FocusTarget>& targets, int from, Direction direction);
    static int firstFocus(const std::vector<zen::FocusTarget>& targets, zen::Size screen);

private:
    std::vector<zen::FocusTarget> targets_;
    zen::Ref<zen::Node> node_;  // the focused button, kept alive for the comparison
    int index_ = -1;
    bool moved_ = false;  // by the player, on this screen
};

}  // namespace input
