// zintrel: the desktop game, or with --headless the scripted runner.

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/posix/posix_system.h"
#include "exe/desktop_loader.h"
#include "exe/resource_root.h"
#include "game/app/AppDelegate.h"
#include "runner/command_line.h"
#include "runner/headless_run.h"
#include "runner/replay_run.h"

namespace {

std::string defaultResourceRoot(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return findResourceRoot(exe.string());
}

// A screenshot loads the desktop module for its renderer.
bool writeScreenshot(zen::Scene& scene, const std::string& path) {
    std::string error;
    const DesktopModule* desktop = loadDesktopModule(error);
    if (!desktop) {
        std::fprintf(stderr, "zintrel: cannot draw a screenshot: %s\n", error.c_str());
        return false;
    }
    return desktop->writeScreenshot(scene, path);
}

}  // namespace

// Nothing below is meant to throw; should the library still do so (memory,
// the file system), the player gets a line instead of an abort.
int main(int argc, char** argv) try {
    // A file-size limit (ulimit -f) would end the process at the write that
    // reaches it, without a word; ignored, that write fails with EFBIG and is
    // reported like any other failed write (the settings, the trace).
    std::signal(SIGXFSZ, SIG_IGN);
    // The system's services for the whole run: the settings are opened, and
    // the last ones flushed, outside the window's life.
    zen::PosixSystem system(AppDelegate::kDataFolderName);
    const zen::HostInstallation os(system.services());
    auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::fputs(exit->text.c_str(), exit->code == 0 ? stdout : stderr);
        return exit->code;
    }
    CommandLine& c = std::get<CommandLine>(parsed);
    if (c.launch.resourceRoot.empty()) c.launch.resourceRoot = defaultResourceRoot(argv[0]);
    if (const auto fault = checkResourceRoot(c.launch.resourceRoot)) {
        std::string error;
        const bool windowed = !c.headless && c.verifyPath.empty();
        const DesktopModule* desktop = windowed ? loadDesktopModule(error) : nullptr;
        if (desktop) {
            desktop->reportStartupError(*fault);
        } else {
            std::fprintf(stderr, "zintrel: %s\n", fault->c_str());
        }
        return 1;
    }

    if (!c.verifyPath.empty()) return runner::verifyReplay(c.verifyPath, c.launch.resourceRoot, stdout);
    if (c.headless && !c.replayPath.empty())
        return runner::traceReplay(c.replayPath, c.tracePath, c.launch.resourceRoot);
    if (c.headless) {
        runner::HeadlessOptions options;
        options.launch = c.launch;
        options.scriptPath = c.scriptPath;
        options.tracePath = c.tracePath;
        options.screenshot = writeScreenshot;
        return runner::runHeadless(options);
    }
    c.window.replay = c.replayPath;
    std::string error;
    const DesktopModule* desktop = loadDesktopModule(error);
    if (!desktop) {
        std::fprintf(stderr, "zintrel: %s\n", error.c_str());
        return 1;
    }
    return desktop->runGame(c.launch, c.window);
} catch (const std::exception& e) {
    std::fprintf(stderr, "zintrel: %s\n", e.what());
    return 1;
}
