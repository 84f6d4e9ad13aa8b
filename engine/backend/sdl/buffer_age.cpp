#include "engine/backend/sdl/buffer_age.h"

#include <SDL2/SDL_egl.h>
#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <string_view>

#include "engine/backend/sdl/renderer_choice.h"

namespace zen {
namespace {

// True when `name` is one of the space-separated words of `list`.
bool hasExtension(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

#if defined(SDL_VIDEO_DRIVER_X11) && ZINTREL_HAVE_X11
// X errors while a copy is sent (the window changed size under it): Xlib's
// default handler would end the process.
int xErrors = 0;
int countXError(Display*, XErrorEvent*) {
    ++xErrors;
    return 0;
}
#endif

template <typename Function>
Function entryPoint(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// EGL: the surface SDL made current for the window.
BackBuffer eglBackBuffer() {
    const auto currentDisplay = entryPoint<EGLDisplay (*)()>("eglGetCurrentDisplay");
    const auto currentSurface = entryPoint<EGLSurface (*)(EGLint)>("eglGetCurrentSurface");
    const auto queryString = entryPoint<const char* (*)(EGLDisplay, EGLint)>("eglQueryString");
    const auto querySurface =
        entryPoint<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLint, EGLint*)>("eglQuerySurface");
    const auto surfaceAttrib =
        entryPoint<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLint, EGLint)>("eglSurfaceAttrib");
    if (!currentDisplay || !currentSurface || !queryString || !querySurface) return {};
    const EGLDisplay display = currentDisplay();
    const EGLSurface surface = currentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return {};
    const auto current = [=] { return currentDisplay() == display && currentSurface(EGL_DRAW) == surface; };
    if (hasExtension(queryString(display, EGL_EXTENSIONS), "EGL_EXT_buffer_age")) {
        return {[=]() -> int {
                    EGLint age = 0;
                    if (!current() || !querySurface(display, surface, EGL_BUFFER_AGE_EXT, &age)) return 0;
                    return age > 0 ? age : 0;
                },
                {}};
    }
    if (!surfaceAttrib || !isCpuRasteriser(currentGlRenderer())) return {};
    EGLint behaviour = 0;
    if (!surfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) ||
        !querySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) || behaviour != EGL_BUFFER_PRESERVED)
        return {};
    return {[=]() -> int { return current() ? 1 : 0; }, {}};
}

#if defined(SDL_VIDEO_DRIVER_X11)
// GLX: the window is its own drawable.
BackBuffer glxBackBuffer(Display* display, Window window) {
    constexpr int kBackBufferAge = 0x20F4;  // GLX_BACK_BUFFER_AGE_EXT
    const auto queryExtensions = entryPoint<const char* (*)(Display*, int)>("glXQueryExtensionsString");
    const auto currentDrawable = entryPoint<Window (*)()>("glXGetCurrentDrawable");
    if (!display || !queryExtensions || !currentDrawable || currentDrawable() != window) return {};
    const char* extensions = queryExtensions(display, DefaultScreen(display));
#if ZINTREL_HAVE_X11
    const auto copySubBuffer =
        entryPoint<void (*)(Display*, Window, int, int, int, int)>("glXCopySubBufferMESA");
    if (copySubBuffer && hasExtension(extensions, "GLX_MESA_copy_sub_buffer") &&
        isCpuRasteriser(currentGlRenderer())) {
        // Nothing but the renderer's drawing touches the back buffer.
        const auto age = [=]() -> int { return currentDrawable() == window ? 1 : 0; };
        const auto show = [=](const std::vector<SDL_Rect>& parts, int height) {
            if (parts.empty()) return true;
            if (currentDrawable() != window) return false;
            // One copy of the box around the parts: each copy costs an image
            // sent to the X server, and what lies between them holds the
            // frame already.
            SDL_Rect box = parts.front();
            for (const SDL_Rect& r : parts) SDL_UnionRect(&box, &r, &box);
            xErrors = 0;
            const auto previous = XSetErrorHandler(countXError);
            // GL's rows count from the bottom; the copy flushes GL first.
            copySubBuffer(display, window, box.x, height - box.y - box.h, box.w, box.h);
            XSync(display, False);
            XSetErrorHandler(previous);
            return xErrors == 0;
        };
        return {age, show};
    }
#endif
    const auto queryDrawable = entryPoint<void (*)(Display*, Window, int, unsigned int*)>("glXQueryDrawable");
    if (!queryDrawable || !hasExtension(extensions, "GLX_EXT_buffer_age")) return {};
    return {[=]() -> int {
                // Asking about a drawable that is not current is an X error.
                if (currentDrawable() != window) return 0;
                unsigned int age = 0;
                queryDrawable(display, window, kBackBufferAge, &age);
                return static_cast<int>(age);
            },
            {}};
}
#endif

}  // namespace

BackBuffer windowBackBuffer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const bool gl = std::strcmp(info.name, "opengl") == 0;
    const bool gles = std::strcmp(info.name, "opengles2") == 0;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if ((!gl && !gles) || !window || SDL_GL_GetCurrentWindow() != window || !SDL_GL_GetCurrentContext())
        return {};
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm)) return {};
    switch (wm.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
        case SDL_SYSWM_X11:
            // SDL draws through GLX on X11 unless told to use EGL; an ES
            // renderer may go either way there, so it is left alone.
            if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return eglBackBuffer();
            return gl ? glxBackBuffer(wm.info.x11.display, wm.info.x11.window) : BackBuffer{};
#endif
        case SDL_SYSWM_WAYLAND:
        case SDL_SYSWM_KMSDRM:
        case SDL_SYSWM_ANDROID:
            return eglBackBuffer();
        default:
            return {};
    }
}

}  // namespace zen
