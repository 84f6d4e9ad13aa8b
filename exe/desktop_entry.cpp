#include "exe/desktop_entry.h"

#include <cstdio>
#include <filesystem>

int runDesktopGame(const DesktopLaunch& launch, const runner::HeadlessOptions& headless) {
    // This build has no window backend yet: play the demo script headless.
    runner::HeadlessOptions demo = headless;
    demo.scriptPath = (std::filesystem::path(launch.resourceRoot).parent_path() / "demo.script").string();
    std::printf("zintrel: this build has no window yet; running the headless demo script %s\n",
                demo.scriptPath.c_str());
    const int rc = runner::runHeadless(demo);
    std::printf("zintrel: demo finished (exit code %d)\n", rc);
    return rc;
}
