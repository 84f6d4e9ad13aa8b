// The desktop's replays in the window (the CI starts Xvfb): a round ends on
// its own, R on the game-over screen watches it again and the main menu
// follows, K keeps it as a file; watching leaves the player's settings file
// as it was, and --replay plays a kept round and closes the window.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/director.h"
#include "exe/desktop_entry.h"
#include "tests/backend_sdl/in_child.h"
#include "tests/game/screens/running_screen.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void press(SDL_Scancode key) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }
}

struct Watched {
    int code = -1;
    std::string screens;        // in the order they showed
    bool settingsKept = false;  // the settings file unchanged while watching
    int keptFiles = 0;          // round-*.zrp files made by K
};

LaunchOptions launchOptions(const std::string& dataDir) {
    LaunchOptions launch;
    launch.resourceRoot = ZINTREL_RESOURCES_OUT;
    launch.dataDir = dataDir;
    launch.startScreen = "gameplay";
    launch.seed = 3;
    return launch;
}

// A round without a touch, then K and R on its game-over screen.
Watched watchAgain(const fs::path& dataDir) {
    DesktopLaunch window;
    window.mute = true;
    Watched w;
    int frame = 0, overAt = -1;
    std::string settingsAtWatch;
    window.afterDraw = [&](zen::Renderer&) {
        ++frame;
        const std::string now = screens_test::runningScreenName();
        if (w.screens.empty() || w.screens.substr(w.screens.rfind(' ') + 1) != now) {
            w.screens += " " + now;
            if (now == "Scene_GameOver" && overAt < 0) overAt = frame;
            if (now == "Scene_Main") {
                w.settingsKept = read(dataDir / "settings.json") == settingsAtWatch;
                zen::Director::instance().end();
            }
        }
        if (overAt > 0 && frame == overAt + 10) press(SDL_SCANCODE_K);
        if (overAt > 0 && frame == overAt + 20) {
            settingsAtWatch = read(dataDir / "settings.json");
            press(SDL_SCANCODE_R);
        }
        if (frame > 900) zen::Director::instance().end();
    };
    w.code = runDesktopGame(launchOptions(dataDir.string()), window);
    for (const auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().rfind("round-", 0) == 0) ++w.keptFiles;
    return w;
}

class DesktopReplays : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* root = std::getenv("ZINTREL_TEST_ROOT");
        dir = fs::path(root ? root : "/tmp") /
              ("desktop-replays-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

TEST_F(DesktopReplays, RWatchesTheRoundAgainAndKKeepsIt) {
    const std::string result = zen::testing::runInChild([&](std::string& out) {
                                   alarm(120);
                                   const Watched w = watchAgain(dir);
                                   out = std::to_string(w.code) + (w.settingsKept ? " kept" : " changed") +
                                         " " + std::to_string(w.keptFiles) + w.screens;
                                   return 0;
                               }).bytes;
    EXPECT_EQ(result.rfind("0 kept 1 ", 0), 0u) << result;
    EXPECT_NE(result.find("Scene_Gameplay Scene_GameOver Scene_Gameplay Scene_GameOver Scene_Main"),
              std::string::npos)
        << result;
    EXPECT_TRUE(fs::exists(dir / "last-round.zrp"));
}

TEST_F(DesktopReplays, ReplayPlaysAKeptRoundAndCloses) {
    // A round of the headless runner, kept in its data folder.
    std::ofstream(dir / "round.script") << "wait 5\n";
    const std::string record = std::string(ZINTREL_EXE) +
                               " --headless --screen gameplay --seed 2 --data-dir " +
                               (dir / "data").string() + " --script " + (dir / "round.script").string();
    ASSERT_EQ(std::system(record.c_str()), 0);
    const std::string result = zen::testing::runInChild([&](std::string& out) {
                                   alarm(120);
                                   DesktopLaunch window;
                                   window.mute = true;
                                   window.replay = (dir / "data" / "last-round.zrp").string();
                                   std::string screens;
                                   window.afterDraw = [&](zen::Renderer&) {
                                       const std::string now = screens_test::runningScreenName();
                                       if (screens.empty() || screens.substr(screens.rfind(' ') + 1) != now)
                                           screens += " " + now;
                                   };
                                   LaunchOptions launch = launchOptions((dir / "player").string());
                                   launch.startScreen.clear();
                                   out = std::to_string(runDesktopGame(launch, window)) + screens;
                                   return 0;
                               }).bytes;
    EXPECT_EQ(result.rfind("0 ", 0), 0u) << result;
    EXPECT_NE(result.find("Scene_Gameplay Scene_GameOver Scene_Main"), std::string::npos) << result;
    // Nothing of a player was opened.
    EXPECT_FALSE(fs::exists(dir / "player"));
}

}  // namespace
