#pragma once
// Runs the game without a window or sound device, following a script and
// writing a trace. See docs/runner.md.

#include <functional>
#include <optional>
#include <string>

#include "exe/input/input_mapper.h"

namespace zen {
class Scene;
}

namespace runner {

struct HeadlessOptions {
    std::string scriptPath;
    std::string tracePath;              // empty: no trace
    std::string dataDir;                // empty: settings in memory only
    std::string resourceRoot;           // folder of the game's assets
    std::optional<long> seed;           // the script's `seed` wins over this
    std::string startScreen;            // empty: the splash, as always
    bool autoplay = false;              // the bot plays (docs/autoplay.md)
    bool autoplayMisses = false;        // ... and now and then overlooks a target
    std::string autoplayRecord;         // the bot's touches written as a script
    // How the bot plays: touches, or the key and pad controls.
    enum class BotInput { Touch, Keys, Pad } autoplayInput = BotInput::Touch;
    input::MapperOptions input;         // keys and pad controls
    // Writes a PNG of the scene; false after saying why on stderr. Without it
    // scripts that take screenshots are refused.
    std::function<bool(zen::Scene& scene, const std::string& path)> screenshot;
};

// Returns the process exit code: 0 when the script ended or the game quit,
// 2 for a bad script line, 1 for other failures.
int runHeadless(const HeadlessOptions& options);

}  // namespace runner
