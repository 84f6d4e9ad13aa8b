#include "engine/backend/sdl/desktop_window.h"

#include <cstdint>
#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/assets/image_decoder.h"
#include "engine/backend/sdl/renderer_choice.h"
#include "engine/backend/sdl/window_manager.h"
#include "engine/base/log.h"

namespace zen {
namespace {

std::string noDisplay(const char* what) {
    return std::string("cannot open a window (") + what + ": " + SDL_GetError() +
           "); without a display, run with --headless";
}

void setIcon(SDL_Window* window, const std::string& path) {
    const Result<std::vector<std::uint8_t>> bytes = readFile(path);
    const Result<DecodedImage> image =
        bytes ? decodeImage(*bytes) : Result<DecodedImage>(fail(bytes.error()));
    if (!image) {
        log("the window has no icon: %s: %s", path.c_str(), image.error().c_str());
        return;
    }
    // The decoder gives R, G, B, A in that order of bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image->rgba.data()), image->width,
                                           image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("the window has no icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // copied: the surface may go
    SDL_FreeSurface(surface);
}

// SDL shows a software renderer's picture through an OpenGL texture when it
// can, which starts the GL driver (and on llvmpipe its threads) just to copy
// pixels: the software renderer gets a software framebuffer.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// The player's choice first (the option, then SDL_RENDER_DRIVER); left to
// the game, the GPU's renderer unless OpenGL turns out to run on the CPU.
SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driverNamed = driver && *driver;
    const bool softwareNamed = driverNamed && SDL_strcasecmp(driver, "software") == 0;
    bool software =
        choice == RendererChoice::Software || (choice == RendererChoice::Automatic && softwareNamed);
    const bool gameChooses = choice == RendererChoice::Automatic && !driverNamed;
    if (gameChooses && systemHasNoGpu()) software = true;
    if (software) return softwareRenderer(window);
    // Asked for the GPU's renderer, the player gets it whatever the
    // environment names.
    if (choice == RendererChoice::Gpu && softwareNamed)
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        log("no accelerated renderer, drawing in software: %s", SDL_GetError());
        return softwareRenderer(window);
    }
    if (gameChooses) {
        const std::string gl = currentGlRenderer();
        if (isCpuRasteriser(gl)) {
            log("OpenGL runs on the CPU here (%s): drawing with the software renderer", gl.c_str());
            SDL_DestroyRenderer(renderer);
            if (SDL_Renderer* drawn = softwareRenderer(window)) return drawn;
            return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    return renderer;
}

}  // namespace

Result<std::unique_ptr<DesktopWindow>> DesktopWindow::open(const WindowOptions& options) {
    // The Android back button arrives as a key instead of closing the app,
    // and mouse clicks must not come back a second time as made-up touches.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads these from the environment, not as hints; a value the user
    // set stays.
    if (!options.appId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }

    auto self = std::make_unique<DesktopWindow>(PassKey<DesktopWindow>());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(noDisplay("no video"));
    self->videoStarted_ = true;
    // Without a display SDL quietly falls back to a driver that shows nothing;
    // a player would get an invisible game. Only accept one when asked for.
    if (const char* driver = SDL_GetCurrentVideoDriver()) {
        const std::string name = driver;
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        if ((name == "offscreen" || name == "dummy") && !(wanted && name == wanted)) {
            SDL_SetError("no display found");
            return fail(noDisplay("no video"));
        }
    }

    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!self->window_) return fail(noDisplay("no window"));
    if (!options.iconFile.empty()) setIcon(self->window_, options.iconFile);
    if (options.fullscreen) self->toggleFullscreen();

    self->sdlRenderer_ = createRenderer(self->window_, options.renderer);
    if (!self->sdlRenderer_) return fail(noDisplay("no renderer"));

    return self;
}

Result<SdlRenderer*> DesktopWindow::createFrame(int width, int height) {
    renderer_.reset();
    Result<std::unique_ptr<SdlRenderer>> made =
        SdlRenderer::create(sdlRenderer_, SdlRenderer::Output::Window, width, height);
    if (!made) return fail("cannot draw into the window: " + made.error());
    renderer_ = std::move(*made);
    return renderer_.get();
}

DesktopWindow::~DesktopWindow() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

bool DesktopWindow::isFullscreen() const {
    return coveringDisplay_ ||
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::toggleFullscreen() {
    if (coveringDisplay_) {
        uncoverDisplay();
        return;
    }
    if (isFullscreen() || windowManagerHandlesFullscreen(window_)) {
        if (SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            log("cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    coverDisplay();
}

void DesktopWindow::coverDisplay() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
        log("cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
    coveringDisplay_ = true;
}

void DesktopWindow::uncoverDisplay() {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    coveringDisplay_ = false;
}

}  // namespace zen
