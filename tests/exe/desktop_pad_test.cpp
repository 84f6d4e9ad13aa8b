// The game in its window (the CI starts Xvfb), played with a game controller
// alone: SDL's virtual joystick stands in for the device. Plugged in
// on the menu, its A button starts a round, and after the round A tries
// again. (The columns' controls are tested headless, frame by frame.)

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "exe/desktop_entry.h"
#include "tests/backend_sdl/in_child.h"
#include "tests/backend_sdl/virtual_pad.h"
#include "tests/game/screens/running_screen.h"

namespace {

std::string screenNow() {
    return screens_test::runningScreenName();
}

// The screens in the order they showed, and whether the game ended well.
std::string playWithVirtualPad(const std::string& dataDir) {
    LaunchOptions launch;
    launch.resourceRoot = ZINTREL_RESOURCES_OUT;
    launch.dataDir = dataDir;
    launch.startScreen = "main";
    launch.seed = 4;
    DesktopLaunch window;
    window.mute = true;

    std::string screens;
    int frame = 0, device = -1;
    SDL_Joystick* pad = nullptr;
    auto button = [&](SDL_GameControllerButton b, bool down) {
        if (pad) SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
    };
    int pressedAt = -100;
    window.afterDraw = [&](zen::Renderer&) {
        ++frame;
        const std::string now = screenNow();
        if (screens.empty() || screens.substr(screens.rfind(' ') + 1) != now) screens += " " + now;
        if (frame == 2) {
            device = zen::testing::attachVirtualPad(pad);
        }
        // A on the menu (PLAY has the first focus), and after the round
        // (try again).
        // Pressed again now and then: the game-over screen takes touches
        // only after a second.
        const bool menu = now == "Scene_Main" || now == "Scene_GameOver";
        if (menu && frame >= 10 && frame - pressedAt >= 20) {
            button(SDL_CONTROLLER_BUTTON_A, true);
            pressedAt = frame;
        } else if (frame == pressedAt + 2) {
            button(SDL_CONTROLLER_BUTTON_A, false);
        }
        const bool again = screens.find("Scene_GameOver Scene_Gameplay") != std::string::npos;
        if (again || frame > 600) zen::Director::instance().end();
    };
    const int code = runDesktopGame(launch, window);
    if (pad) SDL_JoystickClose(pad);
    return std::to_string(code) + screens;
}

TEST(DesktopPad, AVirtualControllerAloneStartsARoundAndTriesAgain) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Without a window manager nothing gives the window the focus.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    const char* root = std::getenv("ZINTREL_TEST_ROOT");
    const std::string dataDir = std::string(root ? root : "/tmp") + "/desktop-pad";

    const std::string result = zen::testing::runInChild([&](std::string& out) {
                                   alarm(120);  // a loop that never ends fails the test instead of hanging it
                                   out = playWithVirtualPad(dataDir);
                                   return 0;
                               }).bytes;
    // A round without a touch ends at once: menu, round, game over, round.
    EXPECT_EQ(result.rfind("0 ", 0), 0u) << result;
    EXPECT_NE(result.find("Scene_Main Scene_Gameplay Scene_GameOver Scene_Gameplay"), std::string::npos)
        << result;
}

}  // namespace
