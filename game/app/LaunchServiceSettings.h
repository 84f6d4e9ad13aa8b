#pragma once
// The advertisement and the app-wide link and account settings that the
// launch applies once the first screen exists. The values are settings of
// the build (docs/build-settings.md); they are set again on every launch and
// never persisted.

#include <string>

struct LaunchServiceSettings {
    std::string adUnitId;
    std::string moreGamesUrl;
    std::string googlePlayUrl;
    std::string twitterPageUrl;
    std::string facebookPageUrl;
    std::string adAppId;
    // A secret of the ad account: stored for the game-over screen's ad
    // request only, never logged.
    std::string adAppSignature;
    std::string facebookAppId;

    // The values this build was configured with.
    static LaunchServiceSettings fromBuild();
};

// Requests the advertisement, then fills QEL_ApplicationVariable and
// MOR_Variable.
void applyLaunchServiceSettings(const LaunchServiceSettings& settings);
