// zintrel: the desktop game, or with --headless the scripted runner.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/sdl/startup_error.h"
#include "exe/desktop_entry.h"
#include "exe/resource_root.h"
#include "exe/screenshot.h"
#include "exe/runner/headless_run.h"
#include "exe/runner/start_screen.h"

namespace {

constexpr const char* kVersion = "0.1.0";

void printHelp() {
    std::puts(
        "usage: zintrel [options]\n"
        "\n"
        "Plays the game in a window. Mouse = one finger, Escape or Backspace = back,\n"
        "F11 = full screen.\n"
        "\n"
        "  --window WxH        window size in pixels (default 800x480)\n"
        "  --fullscreen        start in full screen\n"
        "  --mute              play no sound\n"
        "  --data-dir DIR      where the saved progress lives\n"
        "                      (default: $XDG_DATA_HOME/zintrel or ~/.local/share/zintrel)\n"
        "  --headless          run without window or sound, following --script\n"
        "  --script FILE       the headless script (see docs/runner.md)\n"
        "  --trace FILE        write the headless trace (JSON lines) here\n"
        "  --seed N            seed of the random generator (headless)\n"
        "  --resources DIR     folder of the game's assets\n"
        "  --screen NAME       start at a screen instead of the splash: main,\n"
        "                      gameplay, gameover, about, tutorial\n"
        "  --autoplay          a bot plays the round (docs/autoplay.md)\n"
        "  --autoplay-misses   ... and now and then overlooks a target\n"
        "  --autoplay-record FILE  writes the bot's touches as a headless script\n"
        "  --help, --version");
}

std::string defaultResourceRoot(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return findResourceRoot(exe.string());
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "zintrel: %s (see --help)\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    runner::HeadlessOptions hopts;
    DesktopLaunch desktop;
    std::string resources;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        } else if (arg == "--version") {
            std::printf("zintrel %s\n", kVersion);
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--script") {
            if (!value(hopts.scriptPath)) return usageError("--script needs a file");
        } else if (arg == "--trace") {
            if (!value(hopts.tracePath)) return usageError("--trace needs a file");
        } else if (arg == "--data-dir") {
            if (!value(v)) return usageError("--data-dir needs a folder");
            hopts.dataDir = v;
            desktop.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(resources)) return usageError("--resources needs a folder");
        } else if (arg == "--seed") {
            if (!value(v)) return usageError("--seed needs a number");
            char* end = nullptr;
            const long seed = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end) return usageError("--seed needs a number");
            hopts.seed = seed;
        } else if (arg == "--window") {
            if (!value(v)) return usageError("--window needs WxH");
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 80 || h < 48 || w > 16384 || h > 16384)
                return usageError("--window needs WxH, e.g. 1280x768");
            desktop.width = w;
            desktop.height = h;
        } else if (arg == "--screen") {
            if (!value(hopts.startScreen) || !runner::isStartScreen(hopts.startScreen))
                return usageError("--screen needs one of " + runner::startScreenNames());
        } else if (arg == "--autoplay") {
            hopts.autoplay = true;
        } else if (arg == "--autoplay-misses") {
            hopts.autoplay = true;
            hopts.autoplayMisses = true;
        } else if (arg == "--autoplay-record") {
            if (!value(hopts.autoplayRecord)) return usageError("--autoplay-record needs a file");
            hopts.autoplay = true;
        } else if (arg == "--fullscreen") {
            desktop.fullscreen = true;
        } else if (arg == "--mute") {
            desktop.mute = true;
        } else {
            return usageError("unknown option " + std::string(arg));
        }
    }
    if (resources.empty()) resources = defaultResourceRoot(argv[0]);
    hopts.resourceRoot = resources;
    desktop.resourceRoot = resources;
    if (const auto fault = checkResourceRoot(resources)) {
        if (headless) {
            std::fprintf(stderr, "zintrel: %s\n", fault->c_str());
        } else {
            zen::reportStartupError(*fault);
        }
        return 1;
    }

    if (headless) {
        hopts.screenshot = writeSceneScreenshot;
        if (hopts.scriptPath.empty()) return usageError("--headless needs --script FILE");
        return runner::runHeadless(hopts);
    }
    return runDesktopGame(desktop, hopts);
}
