#include "runner/launch_extras.h"

#include <ctime>

#include "autoplay/autoplay.h"
#include "runner/start_screen.h"

namespace runner {

LaunchExtras::LaunchExtras(const LaunchOptions& options, std::optional<std::int64_t> seed,
                           zen::DeviceInput* devices)
    : options_(options), seed_(seed), devices_(devices) {}

LaunchExtras::~LaunchExtras() {
    finish();
}

void LaunchExtras::afterLaunch() {
    if (!options_.startScreen.empty()) startAtScreen(options_.startScreen);
    if (options_.autoplay) {
        autoplay::Options bot;
        bot.seed = seed_ ? *seed_ : static_cast<std::int64_t>(std::time(nullptr));
        bot.misses = options_.autoplayMisses;
        if (options_.autoplayStyle == LaunchOptions::BotStyle::Human)
            bot.style = autoplay::Options::Style::Human;
        bot.recordPath = options_.autoplayRecord;
        if (seed_) bot.gameSeed = *seed_;
        if (devices_ && options_.autoplayInput != LaunchOptions::BotInput::Touch) {
            bot.input = options_.autoplayInput == LaunchOptions::BotInput::Keys
                            ? autoplay::Options::Input::Keys
                            : autoplay::Options::Input::Pad;
            bot.devices = devices_;
            const input::Bindings& keys = options_.input.bindings;
            if (!keys.left.empty()) bot.keys[0] = keys.left.front();
            if (!keys.right.empty()) bot.keys[1] = keys.right.front();
        }
        bot_ = std::make_unique<autoplay::Bot>(bot);
        bot_->install();
    }
}

void LaunchExtras::finish() {
    if (!bot_) return;
    bot_->uninstall();
    recordingFailure_ = bot_->recordingFailure();
    bot_.reset();
}

const std::string& LaunchExtras::recordingFailure() {
    if (bot_) recordingFailure_ = bot_->recordingFailure();
    return recordingFailure_;
}

}  // namespace runner
