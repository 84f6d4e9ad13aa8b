#pragma once
// What the desktop loop starts with. The executable fills it in from its
// command line (--window, --fullscreen, --mute).

#include <functional>

#include "engine/backend/sdl/desktop_window.h"

namespace zen {

class DeviceInput;
class Renderer;

struct DesktopOptions {
    WindowOptions window;
    // No audio device; the game runs as if sound played.
    bool mute = false;
    // The longest dt one frame may report (stalls are cut to this).
    double maxFrameStep = 0.1;
    // Where keys and game controllers go (the input mapping), not owned.
    // Without it the desktop has no controllers and keys other than the
    // back key and F11 do nothing.
    DeviceInput* devices = nullptr;
    // Runs after each frame is drawn and before it is shown, with the frame's
    // renderer (tests read pixels back and inject events here).
    std::function<void(Renderer&)> afterDraw;
    // Chooses, before each frame, the dt it runs with from the measured one
    // (a watched replay keeps its recorded durations). Empty: the measured.
    std::function<float(float measured)> frameStep;
    // While it says so, the pointer's touches and the back key reach
    // nothing (a watched replay plays alone); a back key then goes to
    // `heldBackKey` instead (stop watching).
    std::function<bool()> pointerHeld;
    std::function<void()> heldBackKey;
};

}  // namespace zen
