// Apart from the tests: Xlib's macros (None, Bool, Status…) collide with
// ordinary names.
#include "tests/backend_sdl/real_window_size.h"

#include <SDL2/SDL_syswm.h>

#if ZINTREL_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

bool windowClassAndIcon(SDL_Window* window, std::string& instance, std::string& className, int& iconWidth) {
#if ZINTREL_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XClassHint hint{};
    if (XGetClassHint(display, info.info.x11.window, &hint)) {
        instance = hint.res_name ? hint.res_name : "";
        className = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    iconWidth = 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 2, False, AnyPropertyType, &type, &format,
                           &count, &left, &data) == Success &&
        data && count >= 1)
        iconWidth = static_cast<int>(reinterpret_cast<unsigned long*>(data)[0]);
    if (data) XFree(data);
    return true;
#else
    (void)window;
    (void)instance;
    (void)className;
    (void)iconWidth;
    return false;
#endif
}

bool windowPixels(SDL_Window* window, std::vector<std::uint32_t>& pixels) {
    pixels.clear();
#if ZINTREL_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
    XSync(display, False);  // what was sent to the window before is in it
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffffu));
    XDestroyImage(image);
    return true;
#else
    (void)window;
    return false;
#endif
}

}  // namespace zen::testing
