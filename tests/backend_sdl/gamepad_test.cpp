// Game controllers in the real desktop loop, with SDL's virtual joystick in
// place of a device: plugged in while the game runs,
// its controls arrive; pulled out while held, they are let go.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend/sdl/desktop.h"
#include "engine/base/autorelease_pool.h"
#include "engine/scene/application.h"
#include "engine/scene/device_input.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/backend_sdl/in_child.h"
#include "tests/backend_sdl/virtual_pad.h"

namespace zen {
namespace {

class EmptyApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& d = Director::instance();
        d.setDesignResolution(800, 480);
        d.setAnimationInterval(1.0 / 30);
        d.runWithScene(autoreleased<Scene>());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Writes what it hears as one line of text: "b+leftshoulder a:lefty=-1 ...".
class Recorder : public DeviceInput {
public:
    void keyChanged(Key key, bool down) override {
        add(std::string(down ? "k+" : "k-") + std::string(keyName(key)));
    }
    void padButtonChanged(PadButton button, bool down) override {
        add(std::string(down ? "b+" : "b-") + std::string(padButtonName(button)));
    }
    void padAxisChanged(PadAxis axis, float value) override {
        const std::string_view name = padAxisName(axis);
        char text[64];
        std::snprintf(text, sizeof text, "a:%.*s=%g", static_cast<int>(name.size()), name.data(),
                      static_cast<double>(value));
        add(text);
    }
    void add(const std::string& s) {
        if (!heard.empty()) heard += ' ';
        heard += s;
    }
    std::string heard;
};

std::string playWithVirtualPad() {
    EmptyApp app;
    Recorder recorder;
    DesktopOptions options;
    options.mute = true;
    options.devices = &recorder;
    int frame = 0;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    options.afterDraw = [&](Renderer&) {
        ++frame;
        if (frame == 2) {
            device = testing::attachVirtualPad(joystick);
        } else if (frame == 6 && joystick) {
            SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
        } else if (frame == 10 && joystick) {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
            SDL_JoystickDetachVirtual(device);
        } else if (frame == 14) {
            Director::instance().end();
        }
    };
    const DesktopExit exit = runDesktop(app, options);
    if (exit.code != 0) return "error: " + exit.error;
    return recorder.heard;
}

TEST(Gamepads, AVirtualPadPluggedInWhilePlayingIsHeardAndLetGoWhenPulledOut) {
    Director::instance().reset();
    // SDL's dummy video driver: a real window loop and controller path
    // without an X server, so it neither needs a display nor takes the
    // focus from the other window tests running beside it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);

    // In a child process, as the other window tests (the GL driver keeps
    // allocations until the process ends).
    const std::string heard = testing::runInChild([](std::string& out) {
                                  alarm(120);  // a loop that never ends fails the test instead of hanging it
                                  out = playWithVirtualPad();
                                  return 0;
                              }).bytes;
    Director::instance().reset();
    AutoreleasePool::current().drain();

    ASSERT_EQ(heard.rfind("error", 0), std::string::npos) << heard;
    // Pressed, then let go when the pad went (the shoulder by us, the stick
    // by SDL or us: either way it ends centred).
    const auto press = heard.find("b+leftshoulder");
    const auto stick = heard.find("a:righty=-1");
    const auto release = heard.find("b-leftshoulder");
    ASSERT_NE(press, std::string::npos) << heard;
    ASSERT_NE(stick, std::string::npos) << heard;
    ASSERT_NE(release, std::string::npos) << heard;
    EXPECT_GT(release, press) << heard;
    EXPECT_NE(heard.find("a:righty=0", stick), std::string::npos) << heard;
}

}  // namespace
}  // namespace zen
