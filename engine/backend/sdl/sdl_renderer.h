#pragma once
// The Renderer over an SDL_Renderer, drawing every draw list with
// SDL_RenderGeometry (one call per command, or per run of its triangles
// that are drawn the same way).
//
// Two outputs:
//  - Window: clear() and submit() only record the frame; present() draws it
//    straight into the window, design points scaled to the window's pixels
//    x and y independently (exact fit, no borders), with no full-screen
//    texture in between. A frame that would draw exactly what the window
//    already shows (same commands, vertices and clear colour, no texture
//    made, changed or freed, same window size) is neither drawn nor
//    presented: an idle screen costs next to nothing.
//    Opaque triangles are drawn without blending and texel-exact ones
//    sampled nearest where that gives the same pixels (setDrawShortcuts).
//    On SDL's software renderer upright quads are handed over as SDL copies
//    them (software_quads.h), mirrored ones and, on the window, scaled ones
//    as copies of prepared parts (software_parts.h), and Premultiplied, which it cannot blend, is
//    drawn in two passes that give the same pixels.
//    Where the window keeps its last pictures (the software renderer's
//    surface; an OpenGL back buffer whose age the driver reports:
//    buffer_age.h) only the tiles that changed since the picture it holds
//    are drawn (tile_history.h).
//  - Surface: the renderer draws straight into a surface of the frame's size
//    (the software renderer for headless screenshots); present() only
//    finishes the queued drawing.

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/buffer_age.h"
#include "engine/backend/sdl/software_parts.h"
#include "engine/backend/sdl/software_quads.h"
#include "engine/backend/sdl/software_triangles.h"
#include "engine/backend/sdl/tile_history.h"
#include "engine/base/pass_key.h"
#include "engine/base/result.h"
#include "engine/render/dirty_tiles.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/render/texel_coverage.h"
#include "engine/render/texture_slots.h"

namespace zen {

class SdlRenderer : public Renderer {
public:
    enum class Output { Window, Surface };

    // Borrows `renderer`, which must outlive this object. Fails when the
    // frame target cannot be made.
    static Result<std::unique_ptr<SdlRenderer>> create(SDL_Renderer* renderer, Output output, int width,
                                                       int height);
    SdlRenderer(PassKey<SdlRenderer>, SDL_Renderer* renderer, Output output, int width, int height);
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
    void invalidate() {
        frames_.invalidate();
        shown_.forget();
    }

    // What an OpenGL window knows of its back buffer (create asks the
    // driver; tests give their own). Without an age every frame is drawn
    // whole.
    void setBackBuffer(BackBuffer back) { back_ = std::move(back); }
    bool drawsChangedParts() const { return partial_ || back_.age; }
    // Presented frames of which only the changed parts were drawn.
    std::uint64_t framesDrawnInParts() const { return framesInParts_; }

    // Opaque pixels drawn without blending, texel-exact sprites sampled
    // nearest: the same pixels for less work (on by default; off to compare).
    void setDrawShortcuts(bool on) { shortcuts_ = on; }

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The SDL texture behind an id, nullptr when unknown (benchmarks, tests).
    SDL_Texture* sdlTexture(TextureId texture) const;

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;  // as last set on the SDL texture
        bool linear = false;                          // the texture's own filter
        bool sampledNearest = false;                  // linear, but set to nearest for texel-exact draws
        // Which texels are opaque; none for targets and for images without an
        // opaque texel (shared: slots are copied as the table grows).
        std::shared_ptr<TexelOpacity> opacity;
        bool target = false;
        std::uint64_t generation = 0;  // new with every change of the pixels
        // The texture's colours with alpha 255, for drawing it Premultiplied
        // where the renderer has no such blending (made when first needed;
        // a target's is made again each time, its content changes).
        SDL_Texture* colours = nullptr;
        bool coloursCurrent = false;
        // A target's picture with its colours divided by alpha, for drawing
        // it Premultiplied in one pass: of the part straightPart as it was
        // after the straightOf-th time it was drawn into (drawnInto counts).
        SDL_Texture* straight = nullptr;
        SDL_Rect straightPart{};
        std::uint64_t drawnInto = 0, straightOf = 0;
    };
    // Vertices as SDL_RenderGeometryRaw takes them.
    struct Mesh {
        const float* xy;
        const SDL_Color* colors;
        int colorStride;
        const float* uv;
        int uvStride;
        int vertexCount;
        const int* indices;  // nullptr: vertexCount vertices, three a triangle
        int indexCount;
    };
    static constexpr SDL_BlendMode kTwoPasses = SDL_BLENDMODE_INVALID;
    // How a run of triangles is drawn.
    struct Way {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // kTwoPasses: Premultiplied without SDL's help
        bool nearest = false;
        bool operator==(const Way&) const = default;
    };

    TextureId adopt(Slot slot);
    SDL_ScaleMode scaleMode(bool linear) const;
    // Fills a rectangle of a texture from RGBA8 pixels, in the textures' format.
    bool fill(SDL_Texture* texture, const SDL_Rect* rect, int width, int height, const std::uint8_t* rgba);
    // A static RGBA texture (nullptr, logged, when SDL cannot make one).
    SDL_Texture* makeTexture(int width, int height);
    // A filled texture into a slot, with its filter and (window renderer)
    // which texels are opaque.
    TextureId adoptFilled(SDL_Texture* t, int width, int height, TextureFilter filter, TexelOpacity opacity);
    Slot* slot(TextureId texture);
    // Points SDL at a draw list target (kNoTexture = the frame).
    void bindTarget(TextureId target);
    SDL_BlendMode sdlBlend(BlendMode mode) const;
    void drawTriangles(const Vertex* vertices, const std::int32_t* indices, const DrawCommand& cmd);
    // The cheapest way to draw one triangle (corner indices into `in`, its
    // positions in scratch_) with the pixels `blend` would give; `empty` when
    // it covers no pixel centre, so any way will do.
    Way cheapestWay(const Slot* textured, const Vertex* in, const int* corners, BlendMode blend,
                    bool& empty) const;
    void setBlend(Slot* textured, SDL_BlendMode blend);
    // The positions (scratch_) of `count` corners, x y after x y.
    void positionsOf(const int* corners, int count, float* xy) const;
    Mesh meshOf(const Vertex* in, std::uint32_t vertexCount, const int* indices,
                std::uint32_t indexCount) const;
    void drawRun(Slot* textured, const Vertex* in, std::uint32_t vertexCount, const int* indices,
                 std::uint32_t indexCount, Way way);
    void drawMesh(Slot* textured, const Mesh& mesh, Way way);
    bool geometry(SDL_Texture* texture, const Mesh& mesh);
    // Premultiplied as two passes SDL can blend: the destination times
    // (1 − source alpha), then the source colours added.
    void drawPremultiplied(Slot* textured, const Mesh& mesh);
    // `part`: the texels drawn now (only those are copied for a target).
    SDL_Texture* opaqueColours(Slot& s, const SDL_Rect& part);
    // A target's `part` with straight colours (nullptr when it cannot be made).
    SDL_Texture* straightColours(Slot& s, const SDL_Rect& part);
    // The software renderer's way through a command (sdl_software_draw.cpp):
    // upright quads as copies, big triangles cut where SDL would overflow.
    void drawSoftware(Slot* textured, const Vertex* in, const int* indices, const DrawCommand& cmd);
    void drawSoftwareTriangles(Slot* textured, const Vertex* in, std::uint32_t vertexCount,
                               const int* indices, std::uint32_t indexCount, Way way);
    // How a quad of the current command reaches SDL.
    static constexpr unsigned char kDrawn = 0;   // as triangles
    static constexpr unsigned char kCopied = 1;  // as a rectangle copy
    static constexpr unsigned char kPart = 2;    // as a copy of a prepared part (software_parts.h)
    // The part an axis-aligned quad shows (its source left to the caller).
    SoftwareParts::Key partKey(const Slot& textured, const QuadCopy& quad, bool opaque) const;
    // The quads [begin, end) of the current command (indices as given) from
    // their parts; a quad whose part cannot be made is drawn as triangles,
    // or, `opaque` (upright quads copied without blending), copied as it is.
    void drawParts(Slot& textured, TextureId id, const Vertex* in, const int* indices, std::uint32_t begin,
                   std::uint32_t end, Way way, std::uint32_t vertexCount, bool opaque);
    // The upright copies [begin, end) of the current command, those SDL
    // would blend with its generic blitter blended here (software_blend.h).
    void drawCopies(Slot& textured, const Vertex* in, std::uint32_t begin, std::uint32_t end, Way way,
                    std::uint32_t vertexCount);
    // Whether a copy of `from` of `texture` onto `to` of the window, blended
    // `blend`, is one ownCopy draws.
    bool ownable(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode blend) const;
    // Draws an ownable copy straight into the window's surface, clipped as
    // SDL clips it, after what SDL has queued; false (nothing drawn) when
    // the surface or the texture's pixels cannot be reached.
    bool ownCopy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color colour,
                 SDL_BlendMode blend);
    // The GPU renderers' way: runs of triangles drawn the cheapest way.
    void drawGpu(Slot* textured, const Vertex* in, const int* indices, const DrawCommand& cmd);
    // Runs commands against the current SDL target binding rules: all of
    // them, only those that draw into targets, or only the frame's own.
    enum class Pass { All, Targets, Frame };
    void execute(const Vertex* vertices, const std::int32_t* indices,
                 const std::vector<DrawCommand>& commands, Pass pass = Pass::All);

    // Draws the recorded frame into whatever SDL target is bound as "the
    // frame", scaled by (sx, sy).
    void drawRecorded(const RecordedFrame& frame, float sx, float sy);
    // The triangles of `cmd` that reach clip_ into inClip_ (a quad's two
    // together), as a command over them.
    DrawCommand trianglesInClip(const int* indices, const DrawCommand& cmd);
    // An upright quad (corners as uprightQuad gives them) maps one texel to
    // one pixel.
    bool unscaled(const Slot& textured, const Vertex* in, const int* order) const;
    // Draws and shows only the parts that changed since the picture the
    // window keeps (tile_history.h); false when the frame must be drawn whole.
    bool presentChangedParts(const RecordedFrame& frame, float sx, float sy, int w, int h);
    // OpenGL window: shows what was drawn (`parts` of it, or the whole
    // output), a swap where the driver shows no parts.
    void showGl(const std::vector<SDL_Rect>* parts, int w, int h);
    using Bounds = DirtyTiles::Span;
    bool reachesClip(const Bounds& b) const;

    SDL_Renderer* renderer_;
    Output output_;
    int width_, height_;
    SDL_Texture* readback_ = nullptr;     // Window output: a design-sized copy made only for readPixels
    SDL_Texture* frameTarget_ = nullptr;  // what "the frame" is while drawing (nullptr = window or surface)
    float frameScaleX_ = 1, frameScaleY_ = 1;
    float scaleX_ = 1, scaleY_ = 1;  // of what is being drawn into
    FrameRecorder frames_;  // Window output: what clear() and submit() recorded, what the window shows
    // Of every texture and target: RGBA8, or the window's layout with alpha
    // on the software renderer.
    Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
    std::vector<std::uint8_t> converted_;  // pixels on their way into a texture of another format
    SDL_BlendMode premultiplied_;
    bool premultipliedWorks_ = false;
    TextureSlots<Slot> slots_;
    // SDL's software renderer: big triangles are cut (software_triangles.h),
    // upright quads copied (software_quads.h).
    bool software_ = false;
    bool shortcuts_ = true;
    SoftwareMesh split_;
    std::vector<int> quadOrder_;            // the current command's indices, upright quads reordered
    std::vector<unsigned char> copied_;     // per triangle of it: kDrawn, kCopied or kPart
    std::vector<QuadCopy> quadCopies_;      // per first triangle of an axis-aligned quad
    std::unique_ptr<SoftwareParts> parts_;  // SDL's software renderer
    // Software window without alpha: modulated copies onto it are blended
    // here (textures are then streaming, their pixels in reach).
    bool ownBlend_ = false;
    std::vector<SDL_Color> passColors_;    // a two-pass draw's colours
    std::vector<std::uint32_t> straight_;  // a target's pixels on their way to straight colours
    std::vector<float> scratch_;           // the current command's positions, SDL's y-down space
    int targetHeight_ = 0;                 // of what is being drawn into
    SDL_Texture* bound_ = nullptr;         // what SDL draws into now
    SDL_BlendMode untexturedBlend_ = SDL_BLENDMODE_INVALID;
    RendererStats stats_;
    // Software window: the window's surface keeps the last picture, so a
    // frame redraws only the tiles it changes. OpenGL window: the same over
    // the picture its back buffer holds, where the driver tells which.
    bool partial_ = false;
    BackBuffer back_;
    int swappedWidth_ = 0, swappedHeight_ = 0;  // the output at the last swap
    std::uint64_t generations_ = 0;
    std::uint64_t framesInParts_ = 0;
    TileHistory shown_;
    DirtyTiles nextTiles_;
    std::vector<TileRect> changed_;
    std::vector<SDL_Rect> changedRects_;
    const SDL_Rect* clip_ = nullptr;  // the changed part being drawn
    std::vector<int> inClip_;         // the current command's triangles that reach it
};

}  // namespace zen
