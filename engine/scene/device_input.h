#pragma once
// Keys and game controllers, from a backend (or a script) to whatever turns
// them into play. The engine itself gives them no meaning: an input mapping
// above the backends makes touches and the back key out of them, so the
// game never knows which device played it.
//
// Each host translates its own device codes into the engine's keys and pad
// controls (device_keys.h). Axis values run from -1 to 1 (triggers from 0
// to 1).

#include "engine/scene/device_keys.h"

namespace zen {

enum class PointerKind { Mouse, TouchScreen };

class DeviceInput {
public:
    virtual void keyChanged(Key key, bool down) = 0;
    virtual void padButtonChanged(PadButton button, bool down) = 0;
    virtual void padAxisChanged(PadAxis axis, float value) = 0;
    // A mouse or a finger acted; a mapping that shows key hints hides them
    // on a touch screen.
    virtual void pointerUsed(PointerKind kind) { (void)kind; }
    // Whatever was held is let go (the game went to the background, where
    // releases may never arrive).
    virtual void allReleased() {}
    virtual ~DeviceInput() = default;
};

}  // namespace zen
