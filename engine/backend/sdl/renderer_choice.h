#pragma once
// Which SDL renderer draws the window. On a GPU, OpenGL (or whatever SDL
// finds best). Where OpenGL itself runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, and their kind elsewhere), SDL's own software renderer
// draws the same picture for a fraction of the work: it copies upright
// sprites as blits instead of rasterising them through a GL pipeline, and
// it never starts the GL driver and its threads.

#include <SDL2/SDL.h>

#include <string>
#include <string_view>

namespace zen {

enum class RendererChoice {
    Automatic,  // the GPU's renderer, software where GL is a CPU rasteriser
    Software,   // SDL's software renderer
    Gpu,        // what SDL finds best, even a CPU rasteriser
};

// True for the GL_RENDERER names of rasterisers that run on the CPU.
bool isCpuRasteriser(std::string_view glRenderer);

// GL_RENDERER of the GL context that is current, empty without one (a
// renderer that is not OpenGL).
std::string currentGlRenderer();

// True when the system has no GPU device at all, so that OpenGL could only
// be a CPU rasteriser: known without loading a GL driver (Linux only; false
// where it cannot be told).
bool systemHasNoGpu();

}  // namespace zen
