#pragma once
// The Renderer over an SDL_Renderer, drawing every draw list with
// SDL_RenderGeometry (one call per command).
//
// Two outputs:
//  - Window: the frame is an 800×480 target texture; present() stretches it
//    over the whole window, x and y independently (exact fit, no borders).
//  - Surface: the renderer draws straight into a surface of the frame's size
//    (the software renderer for headless screenshots); present() only
//    finishes the queued drawing.

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/software_triangles.h"
#include "engine/render/renderer.h"

namespace zen {

class SdlRenderer : public Renderer {
public:
    enum class Output { Window, Surface };

    // Borrows `renderer`, which must outlive this object. nullptr, with the
    // reason in `error`, when the frame target cannot be made.
    static std::unique_ptr<SdlRenderer> create(SDL_Renderer* renderer, Output output, int width, int height,
                                               std::string* error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) override;
    bool updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) override;
    TextureId createTarget(int width, int height) override;
    void destroyTexture(TextureId texture) override;
    void clear(Color4B color) override;
    void submit(const DrawList& list) override;
    void present() override;
    bool readPixels(PixelBuffer& out) override;
    bool supportsBlendMode(BlendMode mode) const override;
    RendererStats stats() const override { return stats_; }

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The SDL texture behind an id, nullptr when unknown (benchmarks, tests).
    SDL_Texture* sdlTexture(TextureId texture) const;

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        int height = 0;
        BlendMode blend = BlendMode::Normal;
        bool blendSet = false;
    };

    SdlRenderer(SDL_Renderer* renderer, Output output, int width, int height);
    TextureId adopt(SDL_Texture* texture, int height);
    Slot* slot(TextureId texture);
    // Points SDL at a draw list target (kNoTexture = the frame).
    void bindTarget(TextureId target);
    SDL_BlendMode sdlBlend(BlendMode mode) const;
    void drawTriangles(const DrawList& list, const DrawCommand& cmd);

    SDL_Renderer* renderer_;
    Output output_;
    int width_, height_;
    SDL_Texture* frame_ = nullptr;  // Window output only
    SDL_BlendMode premultiplied_;
    bool premultipliedWorks_ = false;
    std::vector<Slot> slots_;              // id − 1
    std::vector<TextureId> freeIds_;
    // SDL's software renderer: big triangles are cut (software_triangles.h).
    bool software_ = false;
    SoftwareMesh split_;
    std::vector<float> scratch_;           // the current command's positions, SDL's y-down space
    int targetHeight_ = 0;                 // of what is being drawn into
    SDL_BlendMode untexturedBlend_ = SDL_BLENDMODE_INVALID;
    RendererStats stats_;
};

}  // namespace zen
