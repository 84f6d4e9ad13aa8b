// Apart from the tests: Xlib's macros (None, Bool, Status…) collide with
// ordinary names.
#include "tests/backend_sdl/real_window_size.h"

#include <SDL2/SDL_syswm.h>

#if ZINTREL_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace zen::testing {

bool realWindowSize(SDL_Window* window, int& width, int& height) {
#if ZINTREL_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace zen::testing
