#pragma once
// Command-line options of the desktop game, in the style of the rest of the
// executable's options:
//   --window WxH   window size in screen points (default 800x480)
//   --fullscreen   start fullscreen (F11 toggles at any time)
//   --mute         no audio device; the game runs as if sound played
// `--window=WxH` works as well.

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/desktop_window.h"

namespace zen {

class DeviceInput;
class Renderer;

struct DesktopOptions {
    WindowOptions window;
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
};

// Takes the options above out of `args`, leaving the others in order.
// False, with the reason in `error`, for a malformed value.
bool takeDesktopOptions(std::vector<std::string>& args, DesktopOptions& options, std::string* error);

}  // namespace zen
