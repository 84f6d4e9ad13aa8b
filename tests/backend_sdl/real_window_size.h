#pragma once
// The window's size as the windowing system itself has it, which may differ
// from SDL's idea of it (fullscreen without a window manager). False where
// that cannot be asked (not X11).

#include <SDL2/SDL.h>

namespace zen::testing {

bool realWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace zen::testing
