#pragma once
// SDL's software renderer drawing into an RGBA32 surface of the frame's size:
// no display, no GPU, and the same frame always gives the same pixels, which
// is what headless screenshots and golden-image tests need.

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/base/pass_key.h"

namespace zen {

class OffscreenRenderer {
public:
    // Fails when SDL cannot make the surface.
    static Result<std::unique_ptr<OffscreenRenderer>> create(int width = 800, int height = 480);
    explicit OffscreenRenderer(PassKey<OffscreenRenderer>) {}
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    Renderer& renderer() { return *renderer_; }
    SdlRenderer& sdl() { return *renderer_; }
    // Writes the frame drawn so far as a PNG.
    bool saveScreenshot(const std::string& path);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace zen
