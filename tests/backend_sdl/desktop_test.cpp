// The real desktop loop against a display (the CI starts Xvfb): a window,
// real SDL events pushed into its queue, the engine stepping and drawing.

#include "engine/backend/sdl/desktop.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/backend/sdl/sdl_renderer.h"

#include "engine/base/autorelease_pool.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"
#include "tests/backend_sdl/in_child.h"
#include "tests/backend_sdl/real_window_size.h"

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
    void onBackKey() override {
        ++backs;
        Director::instance().end();
    }

    std::vector<Vec2> began;
    int backs = 0;
};

class ProbeApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& d = Director::instance();
        d.setDesignResolution(800, 480);
        d.setAnimationInterval(1.0 / 30);
        Scene* scene = autoreleased<Scene>();
        layer = zen::autoreleased<ProbeLayer>();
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

// What the window run saw, sent back from the child process.
struct WindowRun {
    int exitCode = -1;
    int frames = 0;
    int backgrounds = 0, foregrounds = 0;
    Color4B centre{}, corner{};
    int touches = 0;
    Vec2 firstTouch{};
    int backs = 0;
    char error[200] = {};
};

WindowRun runWindow() {
    WindowRun run;
    ProbeApp app;
    DesktopOptions options;
    options.mute = true;
    options.window.width = 400;  // half the design size: input must be scaled by two
    options.window.height = 240;
    options.afterDraw = [&](Renderer& renderer) {
        if (++run.frames != 1) return;
        PixelBuffer frame;
        if (renderer.readPixels(frame)) {
            run.centre = frame.at(400, 240);
            run.corner = frame.at(0, 0);
        }
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 100;
        click.button.y = 60;
        SDL_PushEvent(&click);
        // Minimising then restoring: one trip to the background and back.
        for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                     SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
            SDL_Event e = windowEvent(id);
            SDL_PushEvent(&e);
        }
        // Back in front, the game stays paused until a press, which only
        // resumes: of two back keys, the game sees the second.
        SDL_Event back{};
        back.type = SDL_KEYDOWN;
        back.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&back);
        SDL_PushEvent(&back);
    };
    const DesktopExit exit = runDesktop(app, options);
    run.exitCode = exit.code;
    std::snprintf(run.error, sizeof run.error, "%s", exit.error.c_str());
    run.backgrounds = app.backgrounds;
    run.foregrounds = app.foregrounds;
    if (app.layer) {
        run.touches = static_cast<int>(app.layer->began.size());
        if (run.touches > 0) run.firstTouch = app.layer->began[0];
        run.backs = app.layer->backs;
    }
    return run;
}

TEST_F(DesktopTest, WindowDrawsRoutesInputAndLifecycleAndQuitsOnTheBackKey) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";

    // The window runs in a child process: the GL driver and D-Bus keep some
    // allocations until the process ends, which the leak checker would
    // otherwise count against this test.
    WindowRun run;
    ASSERT_TRUE(testing::inChild(run, runWindow)) << "the window process died";

    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.centre, kFill);
    EXPECT_EQ(run.corner, kFill);
    EXPECT_EQ(run.backgrounds, 1);
    EXPECT_EQ(run.foregrounds, 1);
    // The click landed before the trip, so it was cancelled, but it began
    // at window (100, 60) of 400×240: design (200, 360).
    ASSERT_EQ(run.touches, 1);
    EXPECT_EQ(run.firstTouch, Vec2(200, 360));
    EXPECT_EQ(run.backs, 1);
    EXPECT_LE(run.frames, 4);  // the back key ended the loop within a frame or two
}

// The window as SDL, the X server and the renderer see it.
struct WindowSizes {
    int sdlW = 0, sdlH = 0;
    int realW = 0, realH = 0;  // the X server's (SDL's when not on X11)
    int outputW = 0, outputH = 0;
};

WindowSizes sizesOf(SDL_Renderer* renderer) {
    WindowSizes s;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_GetWindowSize(window, &s.sdlW, &s.sdlH);
    SDL_GetRendererOutputSize(renderer, &s.outputW, &s.outputH);
    if (!testing::realWindowSize(window, s.realW, s.realH)) {
        s.realW = s.sdlW;
        s.realH = s.sdlH;
    }
    return s;
}

struct FullscreenRun {
    int exitCode = -1;
    int displayW = 0, displayH = 0;
    WindowSizes before, full, back;
    int touches = 0;
    Vec2 touch{};
};

FullscreenRun toggleFullscreenTwice() {
    FullscreenRun run;
    ProbeApp app;
    DesktopOptions options;
    options.mute = true;
    int frame = 0;
    auto key = [](SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    };
    // Each step waits some frames: without a window manager the X server
    // answers a resize within one or two.
    options.afterDraw = [&](Renderer& renderer) {
        SDL_Renderer* sdl = static_cast<SdlRenderer&>(renderer).sdlRenderer();
        switch (++frame) {
            case 2:
                run.before = sizesOf(sdl);
                key(SDL_SCANCODE_F11);
                break;
            case 12: {
                run.full = sizesOf(sdl);
                SDL_Rect display{};
                SDL_GetDisplayBounds(0, &display);
                run.displayW = display.w;
                run.displayH = display.h;
                SDL_Event click{};
                click.type = SDL_MOUSEBUTTONDOWN;
                click.button.button = SDL_BUTTON_LEFT;
                click.button.x = run.full.sdlW / 4;  // design (200, 360)
                click.button.y = run.full.sdlH / 4;
                SDL_PushEvent(&click);
                key(SDL_SCANCODE_F11);
                break;
            }
            case 22:
                run.back = sizesOf(sdl);
                key(SDL_SCANCODE_ESCAPE);
                break;
            default:
                break;
        }
    };
    // Other programs' windows on the same X server (tests run side by side)
    // may take the focus, and the game stands still without it: keep telling
    // the loop the window has it. A stuck run ends the child, not the suite.
    std::atomic<bool> done{false};
    std::thread focus([&] {
        while (!done) {
            SDL_Event e = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            SDL_PushEvent(&e);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    alarm(30);
    run.exitCode = runDesktop(app, options).code;
    done = true;
    focus.join();
    if (app.layer && !app.layer->began.empty()) {
        run.touches = static_cast<int>(app.layer->began.size());
        run.touch = app.layer->began[0];
    }
    return run;
}

TEST_F(DesktopTest, FullscreenFollowsTheWindowsRealSizeWithOrWithoutAWindowManager) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";
    FullscreenRun run;
    ASSERT_TRUE(testing::inChild(run, toggleFullscreenTwice)) << "the window process died";
    ASSERT_EQ(run.exitCode, 0);

    auto consistent = [](const WindowSizes& s, int w, int h, const char* when) {
        EXPECT_EQ(s.sdlW, w) << when;
        EXPECT_EQ(s.sdlH, h) << when;
        EXPECT_EQ(s.realW, w) << when;
        EXPECT_EQ(s.realH, h) << when;
        // The picture is drawn for the window's pixels (no high-DPI here).
        EXPECT_EQ(s.outputW, w) << when;
        EXPECT_EQ(s.outputH, h) << when;
    };
    consistent(run.before, 800, 480, "windowed");
    consistent(run.full, run.displayW, run.displayH, "fullscreen");
    consistent(run.back, 800, 480, "windowed again");
    // A click a quarter into the fullscreen window is a quarter into the design.
    ASSERT_EQ(run.touches, 1);
    EXPECT_EQ(run.touch, Vec2(200, 360));
}

}  // namespace
}  // namespace zen
