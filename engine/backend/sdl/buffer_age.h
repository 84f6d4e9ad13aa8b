#pragma once
// What an OpenGL window's driver tells of its back buffer, for a renderer
// that redraws only what changed: after a swap the back buffer may hold the
// frame presented `age` swaps ago (1: the last one), or nothing defined.
// Only what the driver itself reports counts:
//  - GLX_EXT_buffer_age (glXQueryDrawable, GLX_BACK_BUFFER_AGE_EXT);
//  - EGL_EXT_buffer_age (eglQuerySurface, EGL_BUFFER_AGE_EXT);
//  - on a CPU rasteriser, where a swap copies the picture out of memory
//    anyway (a GPU would flip what it would then have to copy):
//    GLX_MESA_copy_sub_buffer, which shows parts of the back buffer and
//    leaves it as it is (no swap at all: age 1 from the first picture on),
//    and on EGL a surface set to EGL_BUFFER_PRESERVED that reports so.
// The entry points are looked up through SDL (SDL_GL_GetProcAddress, the
// window's display from SDL_GetWindowWMInfo): nothing links GL.

#include <SDL2/SDL.h>

#include <functional>
#include <vector>

namespace zen {

struct BackBuffer {
    // The age of the back buffer now (before drawing the next frame): 0
    // when its content is undefined or unknown. Empty: never known (every
    // frame is drawn whole).
    std::function<int()> age;
    // Where the driver shows parts of the back buffer in place of a swap:
    // shows `parts` (output pixels, y down, of an output `height` pixels
    // tall) and keeps the back buffer as it is; false when it could not.
    // Empty: frames are presented with a swap.
    std::function<bool(const std::vector<SDL_Rect>& parts, int height)> show;
};

// What the driver of the window `renderer` draws into tells, when that
// renderer is SDL's OpenGL (or OpenGL ES) renderer; nothing otherwise.
BackBuffer windowBackBuffer(SDL_Renderer* renderer);

}  // namespace zen
