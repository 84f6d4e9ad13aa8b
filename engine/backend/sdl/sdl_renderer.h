#pragma once
// The Renderer over an SDL_Renderer, drawing every draw list with
// SDL_RenderGeometry (one call per command).
//
// Two outputs:
//  - Window: clear() and submit() only record the frame; present() draws it
//    straight into the window, design points scaled to the window's pixels
//    x and y independently (exact fit, no borders), with no full-screen
//    texture in between. A frame that would draw exactly what the window
//    already shows (same commands, vertices and clear colour, no texture
//    made, changed or freed, same window size) is neither drawn nor
//    presented: an idle screen costs next to nothing.
//  - Surface: the renderer draws straight into a surface of the frame's size
//    (the software renderer for headless screenshots); present() only
//    finishes the queued drawing.

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/software_triangles.h"
#include "engine/base/result.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_slots.h"

namespace zen {

class SdlRenderer : public Renderer {
public:
    enum class Output { Window, Surface };

    // Borrows `renderer`, which must outlive this object. Fails when the
    // frame target cannot be made.
    static Result<std::unique_ptr<SdlRenderer>> create(SDL_Renderer* renderer, Output output, int width,
                                                       int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) override;
    // In strips of rows: the image is never whole in memory beside the
    // renderer's copy.
    TextureId createTextureFromRows(ImageRows& rows, TextureFilter filter) override;
    bool updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) override;
    TextureId createTarget(int width, int height) override;
    void destroyTexture(TextureId texture) override;
    void clear(Color4B color) override;
    void submit(const DrawList& list) override;
    void present() override;
    bool readPixels(PixelBuffer& out) override;
    bool supportsBlendMode(BlendMode mode) const override;
    RendererStats stats() const override { return stats_; }

    // The window's picture was lost (uncovered, re-mapped): the next present
    // draws even if the frame did not change.
    void invalidate() { dirty_ = true; }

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
    void drawTriangles(const Vertex* vertices, const std::int32_t* indices, const DrawCommand& cmd);
    // Runs commands against the current SDL target binding rules.
    void execute(const Vertex* vertices, const std::int32_t* indices,
                 const std::vector<DrawCommand>& commands);

    // A recorded window frame: the clear colour and the lists submitted
    // after it, concatenated.
    struct Recorded {
        Color4B clear{0, 0, 0, 255};
        std::vector<Vertex> vertices;
        std::vector<std::int32_t> indices;
        std::vector<DrawCommand> commands;
        int outputWidth = 0, outputHeight = 0;
        void reset(Color4B color);
        void append(const DrawList& list);
        bool sameAs(const Recorded& other) const;
    };
    // Draws the recorded frame into whatever SDL target is bound as "the
    // frame", scaled by (sx, sy).
    void drawRecorded(const Recorded& frame, float sx, float sy);

    SDL_Renderer* renderer_;
    Output output_;
    int width_, height_;
    SDL_Texture* readback_ = nullptr;     // Window output: a design-sized copy made only for readPixels
    SDL_Texture* frameTarget_ = nullptr;  // what "the frame" is while drawing (nullptr = window or surface)
    float frameScaleX_ = 1, frameScaleY_ = 1;
    float scaleX_ = 1, scaleY_ = 1;  // of what is being drawn into
    Recorded pending_, shown_;
    bool dirty_ = true;  // textures changed since the window was last drawn
    SDL_BlendMode premultiplied_;
    bool premultipliedWorks_ = false;
    TextureSlots<Slot> slots_;
    // SDL's software renderer: big triangles are cut (software_triangles.h).
    bool software_ = false;
    SoftwareMesh split_;
    std::vector<float> scratch_;  // the current command's positions, SDL's y-down space
    int targetHeight_ = 0;        // of what is being drawn into
    SDL_BlendMode untexturedBlend_ = SDL_BLENDMODE_INVALID;
    RendererStats stats_;
};

}  // namespace zen
