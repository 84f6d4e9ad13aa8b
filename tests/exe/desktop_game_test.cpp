// The game in its window (the CI starts Xvfb): the window names itself and
// shows the game's icon; when the data folder cannot be used, the player
// learns it from a proper toast and from one line on stderr, which
// otherwise stays free of the game's log unless --verbose.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "exe/desktop_entry.h"
#include "game/screens/Toast.h"
#include "tests/backend_sdl/in_child.h"
#include "tests/backend_sdl/real_window_size.h"
#include "tests/game/screens/running_screen.h"

namespace {

struct Seen {
    std::string windowClass;  // instance and class, as "a/b"
    int iconWidth = 0;
    std::string stderrText;
    std::string log;          // every log line, one a line
    std::string toastScreen;  // where the toast first showed; empty: never
};

// Runs the game until a toast shows (or 10 s), with stderr into a file.
std::string runWithUnusableFolder(const std::string& work, bool verbose) {
    const std::string errPath = work + (verbose ? "/verbose.err" : "/quiet.err");
    const std::string notAFolder = work + "/a-file";
    std::ofstream(notAFolder) << "not a folder";
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    close(err);

    zen::LogCapture log;  // --verbose leaves the log where it was going
    LaunchOptions launch;
    launch.resourceRoot = ZINTREL_RESOURCES_OUT;
    launch.dataDir = notAFolder;
    launch.seed = 4;
    launch.verbose = verbose;
    DesktopLaunch window;
    window.mute = true;
    std::string toastScreen;
    int frame = 0;
    std::string windowClass = "?";
    int iconWidth = 0;
    window.afterDraw = [&](zen::Renderer& renderer) {
        if (frame == 0) {
            SDL_Window* shown = SDL_RenderGetWindow(static_cast<zen::SdlRenderer&>(renderer).sdlRenderer());
            std::string instance, className;
            if (zen::testing::windowClassAndIcon(shown, instance, className, iconWidth))
                windowClass = instance + "/" + className;
        }
        if (zen::Scene* scene = zen::Director::instance().runningScene())
            for (zen::Node* n : scene->children())
                if (dynamic_cast<Toast*>(n) && toastScreen.empty())
                    toastScreen = screens_test::runningScreenName();
        if (!toastScreen.empty() || ++frame > 300) zen::Director::instance().end();
    };
    runDesktopGame(launch, window);
    std::fflush(stderr);
    std::ostringstream out;
    out << windowClass << '\x1f' << iconWidth << '\x1f' << std::ifstream(errPath).rdbuf() << '\x1f'
        << toastScreen << '\x1f';
    for (const std::string& line : log.lines()) out << line << '\n';
    return out.str();
}

Seen run(const std::string& work, bool verbose) {
    const std::string bytes = zen::testing::runInChild([&](std::string& out) {
                                  alarm(60);
                                  out = runWithUnusableFolder(work, verbose);
                                  return 0;
                              }).bytes;
    Seen seen;
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find('\x1f', from)) != std::string::npos; from = at + 1)
        parts.push_back(bytes.substr(from, at - from));
    if (parts.size() != 4) return seen;
    seen.windowClass = parts[0];
    seen.iconWidth = std::atoi(parts[1].c_str());
    seen.stderrText = parts[2];
    seen.toastScreen = parts[3];
    seen.log = bytes.substr(from);
    return seen;
}

TEST(DesktopGame, TheWindowNamesItselfAndAnUnusableDataFolderGetsAProperToast) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* root = std::getenv("ZINTREL_TEST_ROOT");
    const std::string work = std::string(root ? root : "/tmp") + "/desktop-notice";
    std::filesystem::create_directories(work);

    const Seen quiet = run(work, false);
    // The class a taskbar matches with the menu entry's StartupWMClass.
    EXPECT_EQ(quiet.windowClass, "org.zintrel.Zintrel/org.zintrel.Zintrel");
    EXPECT_EQ(quiet.iconWidth, 128);
    // The toast waits for the sprite sheet: drawn with its box, on the
    // splash once the sheet is in.
    EXPECT_EQ(quiet.toastScreen, "Scene_Splash");
    EXPECT_NE(quiet.stderrText.find("cannot use the data folder"), std::string::npos) << quiet.stderrText;
    // The game's log stays off the terminal.
    EXPECT_EQ(quiet.stderrText.find("show_ads"), std::string::npos) << quiet.stderrText;

    const Seen verbose = run(work, true);
    EXPECT_EQ(verbose.toastScreen, "Scene_Splash");
    EXPECT_NE(verbose.log.find("show_ads"), std::string::npos) << verbose.log;
    EXPECT_EQ(verbose.log.find("missing sprite frame"), std::string::npos) << verbose.log;
}

}  // namespace
