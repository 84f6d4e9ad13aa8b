// The real desktop loop against a display (the CI starts Xvfb): a window,
// real SDL events pushed into its queue, the engine stepping and drawing.

#include "engine/backend/sdl/desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/autorelease_pool.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"

namespace zen {
namespace {

constexpr Color4B kFill{0, 200, 100, 255};

class ProbeLayer : public LayerColor {
public:
    ProbeLayer() : LayerColor(kFill) {
        setTouchEnabled(true);
        setBackKeyEnabled(true);
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        for (Touch* t : touches) began.push_back(t->location());
    }
    void onBackKey() override { Director::instance().end(); }

    std::vector<Vec2> began;
};

class ProbeApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& d = Director::instance();
        d.setDesignResolution(800, 480);
        d.setAnimationInterval(1.0 / 30);
        Scene* scene = Scene::create();
        layer = new ProbeLayer;
        layer->autorelease();
        scene->addChild(layer);
        d.runWithScene(scene);
        return true;
    }
    // Like the game: the frame loop stands still in the background.
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::instance().startAnimation();
    }

    ProbeLayer* layer = nullptr;
    int backgrounds = 0, foregrounds = 0;
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::current().drain();
    }
};

TEST_F(DesktopTest, WithoutADisplayTheErrorNamesTheHeadlessOption) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ProbeApp app;
    const DesktopExit exit = runDesktop(app, {});
    EXPECT_NE(exit.code, 0);
    EXPECT_NE(exit.error.find("--headless"), std::string::npos) << exit.error;
    EXPECT_EQ(app.layer, nullptr);  // the game was not started
}

TEST_F(DesktopTest, WindowDrawsRoutesInputAndLifecycleAndQuitsOnTheBackKey) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";

    ProbeApp app;
    DesktopOptions options;
    options.mute = true;
    options.window.width = 400;  // half the design size: input must be scaled by two
    options.window.height = 240;
    int frames = 0;
    Color4B centre{}, corner{};
    options.afterDraw = [&](Renderer& renderer) {
        if (++frames != 1) return;
        PixelBuffer frame;
        ASSERT_TRUE(renderer.readPixels(frame));
        centre = frame.at(400, 240);
        corner = frame.at(0, 0);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 100;
        click.button.y = 60;
        push(click);
        // Minimising then restoring: one trip to the background and back.
        push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        push(windowEvent(SDL_WINDOWEVENT_RESTORED));
        push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        SDL_Event back{};
        back.type = SDL_KEYDOWN;
        back.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        push(back);
    };

    const DesktopExit exit = runDesktop(app, options);
    ASSERT_EQ(exit.code, 0) << exit.error;
    EXPECT_EQ(centre, kFill);
    EXPECT_EQ(corner, kFill);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    // The click landed before the trip, so it was cancelled, but it began
    // at window (100, 60) of 400×240: design (200, 360).
    ASSERT_EQ(app.layer->began.size(), 1u);
    EXPECT_EQ(app.layer->began[0], Vec2(200, 360));
    EXPECT_LE(frames, 4);  // the back key ended the loop within a frame or two
}

}  // namespace
}  // namespace zen
