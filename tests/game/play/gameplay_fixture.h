#pragma once
// The round and its columns on the real engine, headless: generated assets,
// a scripted platform side that records the bridge messages, and a fresh
// game state for every test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/Util_SceneController.h"
#include "game/play/GameSpriteSheet.h"
#include "game/play/GameplayDelegate.h"
#include "game/state/GlobalVariable.h"
#include "platform/scripted_platform.h"
#include "tests/game/app/fresh_state.h"
#include "tests/game/play/as_launched.h"
#include "tests/game/screens/running_screen.h"
#include "tests/platform/native_messages.h"

namespace gameplay_test {

// Stands where the round stands: owns columns and hears what they report.
class Owner : public zen::Layer, public GameplayDelegate {
public:
    struct Score {
        zen::Point point;
        long points;
        std::uint64_t frame;
    };
    void gameplayAddScore(zen::Point point, long points) override {
        scores.push_back({point, points, zen::Director::instance().frameCount() + 1});
    }
    void gameplayFailed() override { failures.push_back(zen::Director::instance().frameCount() + 1); }
    std::vector<Score> scores;
    // Frame numbers (1 = the first frame run) of each report.
    std::vector<std::uint64_t> failures;
};

class GameplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameplay_test::asLaunched(ZINTREL_RESOURCES_OUT);
        zen::settings().clear();
        srand48(7);
        app_test::freshPlayer();
        app_test::freshNavigation();
        zen::Director::instance().setSceneChangeListener([this](zen::Scene* scene) {
            screens.push_back(scene->children().empty() ? "" : scene->children().front()->typeName());
        });
    }
    void TearDown() override { zen::setResourceRoot(""); }

    // A scene holding an owner layer, running from the next frame on.
    Owner* ownerScene() {
        auto scene = zen::make<zen::Scene>();
        Owner* owner = zen::autoreleased<Owner>();
        scene->addChild(owner);
        zen::Director::instance().runWithScene(scene.get());
        return owner;
    }

    std::vector<std::string> bridgeMessages() const { return platform_test::nativeMessages(platform); }

    zen::HeadlessHost host;
    AppDelegate app;
    platform::ScriptedPlatform platform;
    bridge::InProcessChannel channel{platform};
    bridge::ScopedPlatformChannel scopedChannel{&channel};
    std::vector<std::string> screens;
};

}  // namespace gameplay_test
