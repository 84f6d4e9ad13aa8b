#pragma once
// What a tester can add to the normal start: a first screen other than the
// splash (--screen) and the bot player (--autoplay). The headless runner and
// the desktop game apply them the same way, right after the launch handler.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/application.h"
#include "runner/launch_options.h"

namespace autoplay {
class Bot;
}

namespace zen {
class DeviceInput;
}

namespace runner {

class LaunchExtras {
public:
    // `seed`: the game's seed, when the run has one; the bot derives its own
    // generator's seed from it (from the clock otherwise).
    // `devices`: the input mapping, for a bot that plays through the key or
    // pad controls (not owned).
    LaunchExtras(const LaunchOptions& options, std::optional<std::int64_t> seed,
                 zen::DeviceInput* devices = nullptr);
    ~LaunchExtras();
    LaunchExtras(const LaunchExtras&) = delete;
    LaunchExtras& operator=(const LaunchExtras&) = delete;

    // Starts the chosen screen and installs the bot.
    void afterLaunch();
    // Lifts the bot's fingers and finishes its recording.
    void finish();
    // Empty while the bot's recording (--autoplay-record) is written in
    // full; otherwise why it is not, for the run to report as a failure.
    const std::string& recordingFailure();

private:
    const LaunchOptions& options_;
    std::optional<std::int64_t> seed_;
    zen::DeviceInput* devices_;
    std::unique_ptr<autoplay::Bot> bot_;
    std::string recordingFailure_;
};

// For a backend that calls the launch handler itself (the desktop loop):
// launches the game, then applies the extras; the other handlers go to the
// game unchanged.
class ExtendedLaunch : public zen::LaunchThen {
public:
    ExtendedLaunch(zen::Application& game, LaunchExtras& extras)
        : LaunchThen(game, [&extras] { extras.afterLaunch(); }) {}
};

}  // namespace runner
