#pragma once
// Whether a window manager looks after the window. Fullscreen on X11 is a
// request to the window manager; without one (a bare X server, a kiosk) the
// request changes SDL's idea of the window's size but not the window, and
// the game would draw and map touches for a size the window does not have.

#include <SDL2/SDL.h>

namespace zen {

// True where fullscreen can be asked of the system: every video driver but
// X11, and X11 with an EWMH window manager running.
bool windowManagerHandlesFullscreen(SDL_Window* window);

}  // namespace zen
