#pragma once
// Keys and game controllers, as names, from a backend (or a script) to
// whatever turns them into play. The engine itself gives them no meaning:
// an input mapping above the backends makes touches and the back key out of
// them, so the game never knows which device played it.
//
// Names: keys by their SDL key name ("F", "Left Shift", "Return"), pad
// buttons and axes by their SDL game-controller name ("a", "leftshoulder",
// "lefty"). Axis values run from -1 to 1 (triggers from 0 to 1).

#include <string_view>

namespace zen {

enum class PointerKind { Mouse, TouchScreen };

class DeviceInput {
public:
    virtual void keyChanged(std::string_view key, bool down) = 0;
    virtual void padButtonChanged(std::string_view button, bool down) = 0;
    virtual void padAxisChanged(std::string_view axis, float value) = 0;
    // A mouse or a finger acted; a mapping that shows key hints hides them
    // on a touch screen.
    virtual void pointerUsed(PointerKind kind) { (void)kind; }
    // Whatever was held is let go (the game went to the background, where
    // releases may never arrive).
    virtual void allReleased() {}
    virtual ~DeviceInput() = default;
};

}  // namespace zen
