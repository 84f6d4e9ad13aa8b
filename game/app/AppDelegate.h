#pragma once
// The game's start-up class: the engine calls it when the application has
// launched and on every trip to the background and back.

#include <cstdint>
#include <optional>

#include "bridge/bridge_application.h"

class AppDelegate : public BridgeApplication {
public:
    // The name of the game's data folder (the host puts it where its system
    // keeps an application's data).
    static constexpr const char* kDataFolderName = "zintrel";

    AppDelegate() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Replaces the launch's time seed (the headless runner's --seed), so that
    // a scripted run is reproducible. Unset, the launch seeds from the clock.
    static void setSeedOverride(std::optional<std::int64_t> seed);
};
