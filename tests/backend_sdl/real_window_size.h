#pragma once
// The window as the windowing system itself has it: its size, which may
// differ from SDL's idea of it (fullscreen without a window manager), its
// class and icon. False where that cannot be asked (not X11).

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zen::testing {

bool realWindowSize(SDL_Window* window, int& width, int& height);

// The window's class (WM_CLASS: instance, class) and the width of the
// first picture in its icon (_NET_WM_ICON) as the X server holds them; false
// off X11.
bool windowClassAndIcon(SDL_Window* window, std::string& instance, std::string& className, int& iconWidth);

// The pixels the window shows as the X server holds them (whatever drew
// them), a value a pixel in the server's layout, rows from the top; false
// off X11.
bool windowPixels(SDL_Window* window, std::vector<std::uint32_t>& pixels);

}  // namespace zen::testing
