/*
 * Decides whether fullscreen can be requested by ruling out other video drivers first, then
 * looking for a window manager's mark on the X11 root window.
 */
#include "engine/backend/sdl/window_manager.h"

#include <SDL2/SDL_syswm.h>

#include <cstring>

#if ZINTREL_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace zen {

bool windowManagerHandlesFullscreen(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0) return true;
#if ZINTREL_HAVE_X11
    // SDL_GetWindowWMInfo reads the version to learn which struct layout the caller has, so it
    // must be set first.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // An EWMH window manager names its check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // With only_if_exists set, None means no client has ever interned the name.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &rest, &data) == Success &&
                       data && count == 1;
    // Freed whether or not the check succeeded, since Xlib allocates the buffer.
    if (data) XFree(data);
    return found;
#else
    return true;
#endif
}

}  // namespace zen
