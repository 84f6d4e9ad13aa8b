#pragma once
// The desktop game: a window, SDL audio, input and a paced frame loop around
// the engine. The executable's one entry into this backend.
//
//   DesktopOptions options;                 // window size, fullscreen, mute
//   DesktopExit exit = runDesktop(app, options);
//   if (!exit.error.empty()) print exit.error;
//   return exit.code;
//
// The loop, each frame: SDL events become engine input (touches, back key)
// and lifecycle calls; the director steps one frame with the measured dt
// (clamped); the scene renderer has drawn it by then; the frame is shown;
// then the loop sleeps until the next deadline of the director's animation
// interval. In the background (window minimised or without focus), or while
// the director is stopped, no frames run and the loop waits for events.
// The loop ends on the window's close button or when the director is ended.

#include <string>

#include "engine/backend/sdl/desktop_options.h"

namespace zen {

class Application;

struct DesktopExit {
    int code = 0;
    std::string error;  // empty on a normal end
};

DesktopExit runDesktop(Application& app, const DesktopOptions& options);

}  // namespace zen
