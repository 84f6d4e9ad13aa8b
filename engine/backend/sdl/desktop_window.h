#pragma once
// The desktop window: resizable, high-DPI aware, with a GPU renderer when
// there is one (SDL's software renderer otherwise, and where OpenGL runs on
// the CPU: renderer_choice.h), and the SdlRenderer drawing the
// design-sized frame that present() stretches over it.

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/renderer_choice.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/base/pass_key.h"

namespace zen {

struct WindowOptions {
    int width = 800;  // window size in screen points
    int height = 480;
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Automatic;
    std::string title = "Zintrel";
    // What ties the window to its menu entry: the X11 window class and the
    // Wayland application id (the entry's StartupWMClass and file name).
    // Empty: SDL's default.
    std::string appId;
    // A PNG for the taskbar and the window switcher; empty or unreadable: none
    // (one log line).
    std::string iconFile;
};

class DesktopWindow {
public:
    // Initialises SDL video. Fails, with a message that says what to do,
    // when there is no display or no renderer.
    static Result<std::unique_ptr<DesktopWindow>> open(const WindowOptions& options);
    explicit DesktopWindow(PassKey<DesktopWindow>) {}
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Makes the frame, design-sized (one pixel per design point); replaces a
    // previous one.
    Result<SdlRenderer*> createFrame(int width, int height);
    // Valid after createFrame.
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    // In points (the unit of mouse coordinates), not pixels.
    void size(int& width, int& height) const;
    bool isFullscreen() const;
    // Fullscreen at the desktop's resolution, or back to the window. Without
    // a window manager the window itself is moved over the whole display and
    // put back afterwards.
    void toggleFullscreen();

private:
    void coverDisplay();
    void uncoverDisplay();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool videoStarted_ = false;
    bool coveringDisplay_ = false;  // fullscreen done by hand
    SDL_Rect windowed_{};           // where the window was before
};

}  // namespace zen
