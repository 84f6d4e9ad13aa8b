#include "game/app/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "engine/audio/audio_player.h"
#include "engine/scene/director.h"
#include "game/app/LaunchServiceSettings.h"
#include "game/app/Util_SceneController.h"

namespace {
std::optional<long>& seedOverride() {
    static std::optional<long> seed;
    return seed;
}
}  // namespace

void AppDelegate::setSeedOverride(std::optional<long> seed) {
    seedOverride() = seed;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The only seeding in the game: two launches in the same second share
    // their random sequence.
    srand48(seedOverride() ? *seedOverride() : static_cast<long>(std::time(nullptr)));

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
