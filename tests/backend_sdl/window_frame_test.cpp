// The window output of SdlRenderer: a frame is drawn straight into the
// window, and a frame equal to the one the window shows is not drawn or
// presented again, unless something it cannot see in the draw list changed.
// Each test runs in a child process: the GL driver keeps allocations until
// the process ends, which the leak checker would count against the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"

namespace zen {
namespace {

void rect(DrawList& list, TextureId texture, Rect r, Color4B color) {
    Vertex* v = list.appendQuads(texture, BlendMode::Normal, 1);
    v[0] = {{r.minX(), r.minY()}, color, {0, 1}};
    v[1] = {{r.maxX(), r.minY()}, color, {1, 1}};
    v[2] = {{r.maxX(), r.maxY()}, color, {1, 0}};
    v[3] = {{r.minX(), r.maxY()}, color, {0, 0}};
}

class WindowFrame : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";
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
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("frame", 0, 0, 400, 240, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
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

public:
    void unchangedFramesAreSkipped();
    void readPixelsGivesTheFrame();
    void anUnclearedFrameBuildsOnTheShownOne();

protected:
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
