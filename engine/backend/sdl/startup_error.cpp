#include "engine/backend/sdl/startup_error.h"

#include <SDL.h>

#include <cstdio>

namespace zen {

void reportStartupError(const std::string& text) {
    std::fprintf(stderr, "zintrel: %s\n", text.c_str());
    // Allowed before SDL_Init; it fails quietly where there is no display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zintrel cannot start", text.c_str(), nullptr);
}

}  // namespace zen
