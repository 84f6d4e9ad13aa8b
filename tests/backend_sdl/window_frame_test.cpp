// The window output of SdlRenderer: a frame is drawn straight into the
// window, and a frame equal to the one the window shows is not drawn or
// presented again, unless something it cannot see in the draw list changed.
// Each test runs in a child process: the GL driver keeps allocations until
// the process ends, which the leak checker would count against the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "tests/backend_sdl/real_window_size.h"

namespace zen {
namespace {

void rect(DrawList& list, TextureId texture, Rect r, Color4B color, BlendMode blend = BlendMode::Normal) {
    Vertex* v = list.appendQuads(texture, blend, 1);
    v[0] = {{r.minX(), r.minY()}, color, {0, 1}};
    v[1] = {{r.maxX(), r.minY()}, color, {1, 1}};
    v[2] = {{r.maxX(), r.maxY()}, color, {1, 0}};
    v[3] = {{r.minX(), r.maxY()}, color, {0, 0}};
}

// A 64 × 64 texture of mixed colours, a third of it half transparent.
std::vector<std::uint8_t> mixedTexels() {
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = i % 3 ? 255 : 128;
    return pixels;
}

// Step `step` of a scene over a background of texel-exact tiles: a sprite
// moving by fractions of a pixel, a mirrored one, a translucent fill, one
// tinted and now and then dropped.
DrawList movingScene(TextureId texture, int step) {
    constexpr Color4B kWhite{255, 255, 255, 255};
    DrawList list;
    for (float y = 0; y < 480; y += 64)
        for (float x = 0; x < 800; x += 64) rect(list, texture, {x, y, 64, 64}, kWhite);
    const auto s = static_cast<float>(step);
    rect(list, texture, {100 + 7.3f * s, 100.5f, 64, 64}, kWhite);
    Vertex* m = list.appendQuads(texture, BlendMode::Normal, 1);
    const float mx = 300 + 11 * s;
    m[0] = {{mx, 200}, kWhite, {1, 1}};
    m[1] = {{mx + 64, 200}, kWhite, {0, 1}};
    m[2] = {{mx + 64, 264}, kWhite, {0, 0}};
    m[3] = {{mx, 264}, kWhite, {1, 0}};
    rect(list, kNoTexture, {400, 50 + 5 * s, 30, 30}, {0, 200, 0, 160});
    if (step % 3 != 2)
        rect(list, texture, {600, 300, 64, 64}, {255, static_cast<std::uint8_t>(40 * step), 0, 255});
    return list;
}

class WindowFrame : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";
#ifdef ZINTREL_TESTS_UNDER_EMULATOR
        // qemu-user cannot start a foreign program by itself.
        GTEST_SKIP() << "under qemu-user the child cannot re-execute the test program";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    // Runs `body` with a window in a child process; the test fails with the
    // child's failures.
    void inChild(void (WindowFrame::*body)()) {
        EXPECT_EXIT(
            {
                open();
                if (!::testing::Test::HasFailure()) (this->*body)();
                close();
                _exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    void open() {
        if (egl_) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("frame", 0, 0, windowWidth_, windowHeight_, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        if (software_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_ = SDL_CreateRenderer(window_, -1,
                                  SDL_RENDERER_TARGETTEXTURE | (software_ ? SDL_RENDERER_SOFTWARE : 0));
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        auto made = SdlRenderer::create(sdl_, SdlRenderer::Output::Window, 800, 480);
        ASSERT_TRUE(made) << made.error();
        renderer_ = std::move(*made);
    }
    void close() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // One frame as the scene renderer makes it; true when it was presented.
    bool frame(const DrawList& list, Color4B clear = {0, 0, 0, 255}) {
        const std::uint64_t before = renderer_->stats().framesPresented;
        renderer_->clear(clear);
        renderer_->submit(list);
        renderer_->present();
        return renderer_->stats().framesPresented == before + 1;
    }

    // What the window's surface shows (software renderer), a window without
    // alpha's unused byte left at 0 (copies write it their own way).
    std::vector<std::uint8_t> shown() const {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return {};
        std::vector<std::uint8_t> out;
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y)
            out.insert(out.end(), p + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                       p + static_cast<std::ptrdiff_t>(y) * surface->pitch + surface->w * 4);
        const Uint32 used = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
        for (int k = 0; k < 4 && surface->format->Amask == 0; ++k)
            if ((used >> (8 * k) & 0xffu) == 0)
                for (std::size_t i = static_cast<std::size_t>(k); i < out.size(); i += 4) out[i] = 0;
        return out;
    }

public:
    void changedPartsGiveTheWholePicture();
    void unchangedFramesAreSkipped();
    void readPixelsGivesTheFrame();
    void anUnclearedFrameBuildsOnTheShownOne();
    void drawShortcutsChangeNoPixel();
    void partsOverTheBackBufferGiveTheWholePicture();
    void aRefusedCopyIsReportedNotFatal();

protected:
    bool software_ = false;
    bool egl_ = false;  // OpenGL through EGL instead of GLX
    int windowWidth_ = 400, windowHeight_ = 240;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

void WindowFrame::unchangedFramesAreSkipped() {
    const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
    const TextureId texture = renderer_->createTexture(2, 2, white, TextureFilter::Linear);
    DrawList scene;
    rect(scene, texture, {100, 100, 200, 100}, {255, 0, 0, 255});
    rect(scene, kNoTexture, {0, 0, 50, 50}, {0, 0, 255, 255});

    ASSERT_TRUE(frame(scene));
    EXPECT_FALSE(frame(scene));
    EXPECT_FALSE(frame(scene));
    EXPECT_EQ(renderer_->stats().framesSkipped, 2u);

    struct Case {
        const char* what;
        std::function<void(DrawList&, Color4B&)> change;
    };
    const Case cases[] = {
        {"a vertex moved",
         [](DrawList& l, Color4B&) {
             rect(l, kNoTexture, {1, 0, 50, 50}, {0, 0, 255, 255});
         }},
        {"a colour changed",
         [](DrawList& l, Color4B&) {
             rect(l, kNoTexture, {0, 0, 50, 50}, {0, 0, 254, 255});
         }},
        {"the clear colour changed",
         [](DrawList& l, Color4B& c) {
             rect(l, kNoTexture, {0, 0, 50, 50}, {0, 0, 255, 255});
             c = {10, 10, 10, 255};
         }},
        {"a texture's pixels changed",
         [&](DrawList& l, Color4B&) {
             rect(l, kNoTexture, {0, 0, 50, 50}, {0, 0, 255, 255});
             renderer_->updateTexture(texture, 0, 0, 1, 1, white);
         }},
        {"the picture was lost",
         [&](DrawList& l, Color4B&) {
             rect(l, kNoTexture, {0, 0, 50, 50}, {0, 0, 255, 255});
             renderer_->invalidate();
         }},
        {"the window has another size",
         [&](DrawList& l, Color4B&) {
             rect(l, kNoTexture, {0, 0, 50, 50}, {0, 0, 255, 255});
             SDL_SetWindowSize(window_, 640, 360);
             SDL_PumpEvents();
         }},
    };
    for (const Case& c : cases) {
        // Back to the plain scene first, so each change is against it.
        frame(scene);
        frame(scene);
        DrawList changed;
        rect(changed, texture, {100, 100, 200, 100}, {255, 0, 0, 255});
        Color4B clear{0, 0, 0, 255};
        c.change(changed, clear);
        EXPECT_TRUE(frame(changed, clear)) << c.what;
        EXPECT_FALSE(frame(changed, clear)) << c.what << ", shown once, is not drawn again";
    }
}

void WindowFrame::readPixelsGivesTheFrame() {
    DrawList list;
    rect(list, kNoTexture, {0, 0, 400, 480}, {255, 0, 0, 255});  // the left half
    renderer_->clear({0, 0, 255, 255});
    renderer_->submit(list);
    PixelBuffer frame;
    ASSERT_TRUE(renderer_->readPixels(frame));
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(frame.at(10, 240), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(790, 240), (Color4B{0, 0, 255, 255}));
    renderer_->present();  // still presents: reading back is not showing
    EXPECT_EQ(renderer_->stats().framesPresented, 1u);
}

void WindowFrame::anUnclearedFrameBuildsOnTheShownOne() {
    DrawList left, right;
    rect(left, kNoTexture, {0, 0, 400, 480}, {255, 0, 0, 255});
    rect(right, kNoTexture, {400, 0, 400, 480}, {0, 255, 0, 255});
    ASSERT_TRUE(frame(left, {0, 0, 255, 255}));
    PixelBuffer shown;
    // Presenting again without clearing shows the same picture: nothing to draw.
    renderer_->present();
    EXPECT_EQ(renderer_->stats().framesSkipped, 1u);
    ASSERT_TRUE(renderer_->readPixels(shown));
    EXPECT_EQ(shown.at(10, 240), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(shown.at(790, 240), (Color4B{0, 0, 255, 255}));
    // Submitting without clearing draws over what is shown.
    renderer_->submit(right);
    ASSERT_TRUE(renderer_->readPixels(shown));
    EXPECT_EQ(shown.at(10, 240), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(shown.at(790, 240), (Color4B{0, 255, 0, 255}));
    renderer_->present();
    EXPECT_EQ(renderer_->stats().framesPresented, 2u);
    // And a cleared frame starts afresh.
    ASSERT_TRUE(frame(right, {0, 0, 255, 255}));
    ASSERT_TRUE(renderer_->readPixels(shown));
    EXPECT_EQ(shown.at(10, 240), (Color4B{0, 0, 255, 255}));
}

// A texture whose opaque middle is ringed by half-transparent and clear
// texels, drawn one to one, off the pixel grid, scaled, mirrored, faded and
// over the edge of the frame: where a shortcut would take a texel it must
// not, a pixel changes.
void WindowFrame::drawShortcutsChangeNoPixel() {
    // Big enough for the shortcuts (small triangles are drawn the plain way).
    constexpr int n = 64;
    std::vector<std::uint8_t> rgba(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * n + x) * 4];
            const int ring = std::min({x, y, n - 1 - x, n - 1 - y});
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = 200;
            p[3] = ring == 0 ? 0 : ring == 1 ? 128 : 255;
        }
    }
    const TextureId texture = renderer_->createTexture(n, n, rgba.data(), TextureFilter::Linear);
    DrawList list;
    auto piece = [&](Rect at, float s0, float t0, float s1, float t1, Color4B tint) {
        Vertex* v = list.appendQuads(texture, BlendMode::Normal, 1);
        v[0] = {{at.minX(), at.minY()}, tint, {s0 / n, t1 / n}};
        v[1] = {{at.maxX(), at.minY()}, tint, {s1 / n, t1 / n}};
        v[2] = {{at.maxX(), at.maxY()}, tint, {s1 / n, t0 / n}};
        v[3] = {{at.minX(), at.maxY()}, tint, {s0 / n, t0 / n}};
    };
    const Color4B white{255, 255, 255, 255};
    piece({10, 10, 60, 60}, 2, 2, 62, 62, white);                  // the opaque middle, one to one
    piece({80, 10, 64, 64}, 0, 0, 64, 64, white);                  // the whole texture
    piece({150.5f, 10, 60, 60}, 2, 2, 62, 62, white);              // half a pixel off
    piece({220.5f, 10, 50, 50}, 2, 2, 52, 52, white);              // half off, the far side opaque
    piece({280.25f, 10.75f, 60, 60}, 2, 2, 62, 62, white);         // a quarter off
    piece({350, 10, 120, 120}, 2, 2, 62, 62, white);               // scaled up
    piece({480, 10, 40, 40}, 2, 2, 62, 62, white);                 // scaled down
    piece({530, 10, 60, 60}, 62, 2, 2, 62, white);                 // mirrored
    piece({600, 10, 60, 60}, 2, 2, 62, 62, {255, 255, 255, 254});  // faded
    piece({670, 10, 50, 50}, 3, 3, 53, 53, {255, 128, 0, 255});    // tinted
    piece({-20, 200, 60, 60}, 2, 2, 62, 62, white);                // over the frame's edges
    piece({760, 450, 60, 60}, 2, 2, 62, 62, white);
    piece({100, 200, 10, 10}, 2, 2, 12, 12, white);  // small: the plain way
    rect(list, kNoTexture, {300, 300, 60, 60}, {0, 255, 0, 255});
    rect(list, kNoTexture, {330, 300, 60, 60}, {255, 0, 0, 100});

    // readPixels draws the frame as the window would at the design size.
    PixelBuffer with, without;
    renderer_->clear({30, 60, 90, 255});
    renderer_->submit(list);
    ASSERT_TRUE(renderer_->readPixels(with));
    renderer_->setDrawShortcuts(false);
    ASSERT_TRUE(renderer_->readPixels(without));
    EXPECT_TRUE(with.rgba == without.rgba);
}

void WindowFrame::changedPartsGiveTheWholePicture() {
    // The moving scene with a mirrored sprite and one turned half round,
    // small scaled ones (like particles), a big opaque picture (copied from
    // a part in the window's own layout) and a picture drawn into a target
    // and drawn back premultiplied (as a grid effect does), its content
    // moving. What the window shows after drawing only the changed parts
    // must be what drawing the frame whole shows. Additive particles and a
    // faded glow running off the window's edge, their colours changing
    // every frame, are blended without SDL: the same pixels all the same.
    const std::vector<std::uint8_t> pixels = mixedTexels();
    const TextureId texture = renderer_->createTexture(64, 64, pixels.data(), TextureFilter::Linear);
    constexpr Color4B kWhite{255, 255, 255, 255};
    const TextureId target = renderer_->createTarget(800, 480);
    std::vector<std::uint8_t> solid(192 * 128 * 4);
    for (std::size_t i = 0; i < solid.size(); ++i)
        solid[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 13 % 253);
    const TextureId opaque = renderer_->createTexture(192, 128, solid.data(), TextureFilter::Linear);
    const auto scene = [&](int step) {
        DrawList list = movingScene(texture, step);
        const auto s = static_cast<float>(step);
        rect(list, opaque, {20, 330, 192, 128}, kWhite);
        Vertex* turned = list.appendQuads(texture, BlendMode::Normal, 1);
        const float ty = 330 + 9 * s;
        turned[0] = {{150, ty}, kWhite, {1, 0}};
        turned[1] = {{214, ty}, kWhite, {0, 0}};
        turned[2] = {{214, ty + 64}, kWhite, {0, 1}};
        turned[3] = {{150, ty + 64}, kWhite, {1, 1}};
        for (int k = 0; k < 4; ++k) {
            const float size = 13 + 3 * static_cast<float>((k + step) % 4);
            rect(list, texture,
                 {480 + 6.4f * s + 9 * static_cast<float>(k), 150.5f + 5 * static_cast<float>(k), size, size},
                 kWhite);
        }
        for (int k = 0; k < 5; ++k) {
            const auto c = static_cast<std::uint8_t>(40 * k + 30 * step);
            const float size = 11 + 4 * static_cast<float>(k);
            rect(list, texture,
                 {240 + 23 * static_cast<float>(k) + 3 * s, 40.5f + 5 * static_cast<float>(k), size, size},
                 {c, 200, static_cast<std::uint8_t>(255 - c), static_cast<std::uint8_t>(100 + c / 2)},
                 BlendMode::Additive);
        }
        rect(list, texture, {770 - 4 * s, 200 + 3 * s, 64, 64},
             {200, 150, 100, static_cast<std::uint8_t>(60 + 20 * step)}, BlendMode::Additive);
        rect(list, texture, {700 + 2 * s, 420 + 5 * s, 64, 64},
             {90, 255, 180, static_cast<std::uint8_t>(250 - 30 * step)});
        list.setTarget(target);
        list.clearTarget({0, 0, 0, 0});
        rect(list, texture, {520 + 5 * s, 40, 64, 64}, {255, 255, 255, 200});
        list.setTarget(kNoTexture);
        Vertex* back = list.appendQuads(target, BlendMode::Premultiplied, 1);
        back[0] = {{500, 20}, kWhite, {500.0f / 800, 460.0f / 480}};
        back[1] = {{660, 20}, kWhite, {660.0f / 800, 460.0f / 480}};
        back[2] = {{660, 140}, kWhite, {660.0f / 800, 340.0f / 480}};
        back[3] = {{500, 140}, kWhite, {500.0f / 800, 340.0f / 480}};
        return list;
    };
    ASSERT_TRUE(frame(scene(0)));
    for (int step = 1; step < 6; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(frame(scene(step)));
        const std::vector<std::uint8_t> parts = shown();
        renderer_->invalidate();
        ASSERT_TRUE(frame(scene(step)));
        ASSERT_FALSE(parts.empty());
        EXPECT_TRUE(parts == shown());
    }
    // And it is the frame readPixels draws, which copies no opaque part.
    PixelBuffer drawn;
    ASSERT_TRUE(renderer_->readPixels(drawn));
    const std::vector<std::uint8_t> window = shown();
    ASSERT_EQ(window.size(), drawn.rgba.size());
    int differ = 0;
    for (std::size_t i = 0; i < window.size(); i += 4)  // the window's bytes: blue, green, red, unused
        differ += window[i] != drawn.rgba[i + 2] || window[i + 1] != drawn.rgba[i + 1] ||
                  window[i + 2] != drawn.rgba[i];
    EXPECT_EQ(differ, 0);
}

// A scripted sequence presented twice, drawing only what changed over the
// picture the back buffer holds, then every frame whole: the window must
// show the same pixels in every frame. Besides the moving scene: a scaled
// sprite filtered linearly, a turned one, Additive and Premultiplied quads,
// a frame shown twice and a change of the clear colour.
void WindowFrame::partsOverTheBackBufferGiveTheWholePicture() {
    if (!renderer_->drawsChangedParts()) {
        std::fprintf(stderr, "this OpenGL driver reports no back buffer age: nothing to compare\n");
        return;
    }
    const std::vector<std::uint8_t> pixels = mixedTexels();
    const TextureId texture = renderer_->createTexture(64, 64, pixels.data(), TextureFilter::Linear);
    const auto scene = [&](int step) {
        DrawList list = movingScene(texture, step == 5 ? 4 : step);
        const auto s = static_cast<float>(step);
        rect(list, texture, {500 - 3.5f * s, 380, 96, 80}, {255, 255, 255, 255});
        Vertex* turned = list.appendQuads(texture, BlendMode::Normal, 1);
        const float cx = 200 + 6 * s, cy = 360;
        turned[0] = {{cx, cy - 40}, {255, 255, 255, 255}, {0, 1}};
        turned[1] = {{cx + 40, cy}, {255, 255, 255, 255}, {1, 1}};
        turned[2] = {{cx, cy + 40}, {255, 255, 255, 255}, {1, 0}};
        turned[3] = {{cx - 40, cy}, {255, 255, 255, 255}, {0, 0}};
        const Rect glow{650, 20 + 9 * s, 100, 60};
        Vertex* add = list.appendQuads(texture, BlendMode::Additive, 1);
        add[0] = {{glow.minX(), glow.minY()}, {120, 80, 40, 200}, {0, 1}};
        add[1] = {{glow.maxX(), glow.minY()}, {120, 80, 40, 200}, {1, 1}};
        add[2] = {{glow.maxX(), glow.maxY()}, {120, 80, 40, 200}, {1, 0}};
        add[3] = {{glow.minX(), glow.maxY()}, {120, 80, 40, 200}, {0, 0}};
        Vertex* pre = list.appendQuads(texture, BlendMode::Premultiplied, 1);
        const float px = 40 + 4 * s;
        pre[0] = {{px, 300}, {128, 128, 128, 128}, {0, 1}};
        pre[1] = {{px + 50, 300}, {128, 128, 128, 128}, {1, 1}};
        pre[2] = {{px + 50, 350}, {128, 128, 128, 128}, {1, 0}};
        pre[3] = {{px, 350}, {128, 128, 128, 128}, {0, 0}};
        return list;
    };
    constexpr int kSteps = 9;
    const auto clearOf = [](int step) { return step == 7 ? Color4B{40, 0, 0, 255} : Color4B{0, 0, 0, 255}; };
    const auto present = [&](std::vector<std::vector<std::uint32_t>>& shown) {
        renderer_->invalidate();
        for (int step = 0; step < kSteps; ++step) {
            renderer_->clear(clearOf(step));
            renderer_->submit(scene(step == 6 ? 5 : step));
            renderer_->present();
            shown.emplace_back();
            ASSERT_TRUE(testing::windowPixels(window_, shown.back()));
        }
    };
    std::vector<std::vector<std::uint32_t>> inParts, whole;
    present(inParts);
    // All but the first (drawn whole; shown in place, the second too) and
    // the one shown twice.
    const std::uint64_t drawnInParts = renderer_->framesDrawnInParts();
    EXPECT_GE(drawnInParts, static_cast<std::uint64_t>(kSteps - 3));
    renderer_->setBackBuffer({});
    present(whole);
    EXPECT_EQ(renderer_->framesDrawnInParts(), drawnInParts);
    ASSERT_EQ(inParts.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        ASSERT_FALSE(whole[i].empty());
        EXPECT_TRUE(inParts[i] == whole[i]) << "frame " << i;
    }
}

TEST_F(WindowFrame, OpenGlThroughGlxDrawsOnlyChangedPartsWhereTheDriverShowsParts) {
    // On a CPU rasteriser GLX shows parts of the back buffer without a swap
    // (GLX_MESA_copy_sub_buffer). Scaled, so that parts are cut from a
    // stretched frame.
    windowWidth_ = 1000;
    windowHeight_ = 600;
    inChild(&WindowFrame::partsOverTheBackBufferGiveTheWholePicture);
}

// A window whose size changed under the copy makes the X server refuse it
// (here: an output taller than the window): the renderer is told and swaps
// instead, where Xlib would otherwise end the process.
void WindowFrame::aRefusedCopyIsReportedNotFatal() {
    const BackBuffer back = windowBackBuffer(sdl_);
    if (!back.show) {
        std::fprintf(stderr, "this OpenGL driver shows no parts: nothing to refuse\n");
        return;
    }
    DrawList list;
    rect(list, kNoTexture, {0, 0, 400, 480}, {255, 0, 0, 255});
    ASSERT_TRUE(frame(list));
    EXPECT_FALSE(back.show({{0, 0, windowWidth_, windowHeight_}}, 2 * windowHeight_));
    EXPECT_TRUE(back.show({{0, 0, windowWidth_, windowHeight_}}, windowHeight_));
}

TEST_F(WindowFrame, ARefusedCopyOfPartsIsReportedNotFatal) {
    inChild(&WindowFrame::aRefusedCopyIsReportedNotFatal);
}

TEST_F(WindowFrame, OpenGlThroughEglDrawsOnlyChangedPartsWhereTheDriverKeepsTheBackBuffer) {
    // Swapped, over the buffer's age as the driver reports it: on a CPU
    // rasteriser EGL keeps the buffer when asked to.
    egl_ = true;
    windowWidth_ = 800;
    windowHeight_ = 480;
    inChild(&WindowFrame::partsOverTheBackBufferGiveTheWholePicture);
}

TEST_F(WindowFrame, TheSoftwareWindowDrawsOnlyChangedPartsAndShowsTheWholePicture) {
    software_ = true;
    windowWidth_ = 800;
    windowHeight_ = 480;
    inChild(&WindowFrame::changedPartsGiveTheWholePicture);
}

TEST_F(WindowFrame, DrawShortcutsChangeNoPixel) {
    inChild(&WindowFrame::drawShortcutsChangeNoPixel);
}

TEST_F(WindowFrame, AnUnclearedFrameBuildsOnTheShownOne) {
    inChild(&WindowFrame::anUnclearedFrameBuildsOnTheShownOne);
}

TEST_F(WindowFrame, AnUnchangedFrameIsSkippedAndEveryKindOfChangeIsDrawn) {
    inChild(&WindowFrame::unchangedFramesAreSkipped);
}

TEST_F(WindowFrame, ReadPixelsGivesTheDesignSizedFrameWhateverTheWindowSize) {
    inChild(&WindowFrame::readPixelsGivesTheFrame);
}

}  // namespace
}  // namespace zen
