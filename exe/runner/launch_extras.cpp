#include "exe/runner/launch_extras.h"

#include <ctime>

#include "exe/autoplay/autoplay.h"
#include "exe/runner/start_screen.h"

namespace runner {

LaunchExtras::LaunchExtras(const LaunchOptions& options, std::optional<long> seed)
    : options_(options), seed_(seed) {}

LaunchExtras::~LaunchExtras() { finish(); }

void LaunchExtras::afterLaunch() {
    if (!options_.startScreen.empty()) startAtScreen(options_.startScreen);
    if (options_.autoplay) {
        autoplay::Options bot;
        bot.seed = seed_ ? static_cast<std::uint64_t>(*seed_) : static_cast<std::uint64_t>(std::time(nullptr));
        bot.misses = options_.autoplayMisses;
        bot.recordPath = options_.autoplayRecord;
        if (seed_) bot.gameSeed = *seed_;
        bot_ = std::make_unique<autoplay::Bot>(bot);
        bot_->install();
    }
}

void LaunchExtras::finish() {
    if (bot_) bot_->uninstall();
    // Resetting makes a second call harmless, as when the destructor follows an explicit finish.
    bot_.reset();
}

bool ExtendedLaunch::applicationDidFinishLaunching() {
    // A failed launch is passed on before any extra touches the game.
    if (!game_.applicationDidFinishLaunching()) return false;
    extras_.afterLaunch();
    return true;
}

}  // namespace runner
