#include "game/app/AppDelegate.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "engine/audio/audio_player.h"
#include "engine/scene/director.h"
#include "game/app/LaunchServiceSettings.h"
#include "game/app/Util_SceneController.h"

namespace {
std::optional<std::int64_t>& seedOverride() {
    static std::optional<std::int64_t> seed;
    return seed;
}
}  // namespace

void AppDelegate::setSeedOverride(std::optional<std::int64_t> seed) {
    seedOverride() = seed;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The only seeding in the game: two launches in the same second share
    // their random sequence.
    // srand48 keeps the low 32 bits of its argument: handed over explicitly,
    // a 64-bit seed seeds alike where `long` has 32 bits (WebAssembly).
    const std::int64_t seed =
        seedOverride() ? *seedOverride() : static_cast<std::int64_t>(std::time(nullptr));
    srand48(static_cast<long>(static_cast<std::uint32_t>(seed)));

    // The backend has already attached its view to the director.
    zen::Director& director = zen::Director::instance();
    director.setDesignResolution(800, 480, zen::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 30.0);
    director.setDepthTest(false);

    Util_SceneController::getInstance()->showSplashScene();

    // After the splash exists: the splash reads none of these, every later
    // screen finds them in place.
    applyLaunchServiceSettings(LaunchServiceSettings::fromBuild());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    zen::Director::instance().stopAnimation();
    zen::audio().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    zen::Director::instance().startAnimation();
    zen::audio().resumeMusic();
}
