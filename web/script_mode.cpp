// The page's deterministic mode: the runner, exactly as the desktop's
// headless runner, on a script the page has written into the in-memory file
// system. The page turns its address's query into the runner's command line,
// so the options are read, and refused, with the runner's own words.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <variant>

#include "engine/backend/web/web_system.h"
#include "engine/scene/host_services.h"
#include "game/app/AppDelegate.h"
#include "runner/command_line.h"
#include "runner/headless_run.h"
#include "web/page_arguments.h"
#include "web/web_screenshot.h"

extern "C" {

// The command line as the page's argument list (web/page_arguments.h).
// Returns the runner's exit code; error texts go to stderr, which the page
// collects.
EMSCRIPTEN_KEEPALIVE int zintrel_run_script(const char* bytes, const std::int32_t* lengths, int count) {
    auto parsed = parseCommandLine(web::pageArguments(bytes, lengths, count));
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::fputs(exit->text.c_str(), exit->code == 0 ? stdout : stderr);
        return exit->code;
    }
    const CommandLine& c = std::get<CommandLine>(parsed);
    if (!c.headless) {
        std::fputs("the script mode runs headless\n", stderr);
        return 2;
    }
    zen::WebSystem system(AppDelegate::kDataFolderName);
    const zen::HostInstallation os(system.services());
    runner::HeadlessOptions options;
    options.launch = c.launch;
    options.scriptPath = c.scriptPath;
    options.tracePath = c.tracePath;
    options.screenshot = web::writeSceneScreenshot;
    return runner::runHeadless(options);
}
}
