#pragma once
// Runs the game without a window or sound device, following a script and
// writing a trace. See docs/runner.md.

#include <functional>
#include <string>

#include "runner/launch_options.h"

namespace zen {
class Scene;
}

namespace runner {

struct HeadlessOptions {
    // The script's `seed` wins over `launch.seed`; without `launch.dataDir`
    // the settings live in memory only.
    LaunchOptions launch;
    std::string scriptPath;
    std::string tracePath;  // empty: no trace
    // Writes a PNG of the scene; false after saying why on stderr. Without it
    // scripts that take screenshots are refused.
    std::function<bool(zen::Scene& scene, const std::string& path)> screenshot;
};

// Returns the process exit code: 0 when the script ended or the game quit,
// 2 for a bad script line, 1 for other failures.
int runHeadless(const HeadlessOptions& options);

}  // namespace runner
