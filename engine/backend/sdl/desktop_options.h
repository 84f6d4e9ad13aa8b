#pragma once
// Options of the desktop host, and a reader that takes them from a list of
// arguments:
//   --window WxH   window size in pixels (default 800x480); --window=WxH too
//   --fullscreen   start fullscreen (F11 toggles at any time)
//   --mute         no audio device; the game runs as if sound played
// The zintrel executable does not use this reader: it parses its own command
// line (exe/main.cpp, `zintrel --help`), where only `--window WxH` exists.

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/desktop_window.h"
#include "engine/base/result.h"

namespace zen {

class Renderer;

struct DesktopOptions {
    WindowOptions window;
    bool mute = false;
    // The longest dt one frame may report (stalls are cut to this).
    double maxFrameStep = 0.1;
    // Runs after each frame is drawn and before it is shown, with the frame's
    // renderer (tests read pixels back and inject events here).
    std::function<void(Renderer&)> afterDraw;
};

// Takes the options above out of `args`, leaving the others in order. Fails,
// saying why, for a malformed value.
Result<void> takeDesktopOptions(std::vector<std::string>& args, DesktopOptions& options);

}  // namespace zen
