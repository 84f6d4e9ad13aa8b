#pragma once
// How old the picture in an OpenGL window's back buffer is, for a renderer
// that redraws only what changed: after a swap the back buffer may hold the
// frame presented `age` swaps ago (1: the last one), or nothing defined.
// Only what the driver itself reports counts:
//  - GLX_EXT_buffer_age (glXQueryDrawable, GLX_BACK_BUFFER_AGE_EXT);
//  - EGL_EXT_buffer_age (eglQuerySurface, EGL_BUFFER_AGE_EXT);
//  - on EGL without it and on a CPU rasteriser, a surface set to
//    EGL_BUFFER_PRESERVED that reports so (age 1 after every swap; the swap
//    copies the picture out there anyway, keeping it costs nothing).
// The entry points are looked up through SDL (SDL_GL_GetProcAddress, the
// window's display from SDL_GetWindowWMInfo): nothing links GL.

#include <SDL2/SDL.h>

#include <functional>

namespace zen {

// The age of the back buffer now (before drawing the next frame): 0 when
// its content is undefined or unknown.
using BufferAge = std::function<int()>;

// The age source of the window `renderer` draws into, when that renderer is
// SDL's OpenGL (or OpenGL ES) renderer and its driver reports an age or a
// preserved buffer; empty otherwise (every frame is then drawn whole).
BufferAge backBufferAge(SDL_Renderer* renderer);

}  // namespace zen
