// The page's deterministic mode: the runner, exactly as the desktop's
// headless runner, on a script the page has written into the in-memory file
// system. The page passes the runner's options as they came in its address.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "exe/runner/headless_run.h"
#include "exe/runner/start_screen.h"

extern "C" {

// Returns the runner's exit code; 2 also for an option it refuses. Error
// texts go to stderr, which the page collects.
EMSCRIPTEN_KEEPALIVE int zintrel_run_script(const char* scriptPath, const char* tracePath, const char* resources,
                                            const char* seed, const char* screen, int autoplay, int misses) {
    runner::HeadlessOptions options;
    options.scriptPath = scriptPath;
    options.tracePath = tracePath;
    options.resourceRoot = resources;
    if (seed && *seed) {
        char* end = nullptr;
        const long value = std::strtol(seed, &end, 10);
        if (*end) {
            std::fprintf(stderr, "seed needs a number\n");
            return 2;
        }
        options.seed = value;
    }
    if (screen && *screen) {
        if (!runner::isStartScreen(screen)) {
            std::fprintf(stderr, "screen needs one of %s\n", runner::startScreenNames().c_str());
            return 2;
        }
        options.startScreen = screen;
    }
    options.autoplay = autoplay != 0 || misses != 0;
    options.autoplayMisses = misses != 0;
    return runner::runHeadless(options);
}
}
