#pragma once
// The game-over screen on the real engine, headless: generated assets, a
// scripted platform side that records the bridge messages, a recorded
// settings store and a fresh game state for every test. Frame numbers count
// the frames run since the test began; the screen is built before frame 1
// and entered at its end, as when a round ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/base/frame_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/Util_SceneController.h"
#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/play/GameSpriteSheet.h"
#include "game/screens/Scene_GameOver.h"
#include "game/screens/Toast.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Util_SoundManager.h"
#include "platform/scripted_platform.h"
#include "tests/game/app/fresh_state.h"
#include "tests/game/app/screen_printing.h"
#include "tests/game/play/as_launched.h"
#include "tests/game/screens/running_screen.h"
#include "tests/platform/native_messages.h"

namespace gameover_test {

inline constexpr const char* kStore = "https://store.example/zintrel";

class GameOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameplay_test::asLaunched(ZINTREL_RESOURCES_OUT);
        zen::FrameQueue::instance().clear();
        zen::settings().clear();
        zen::settings().setObserver([this](const zen::SettingEvent& e) { settingEvents.push_back(e); });
        GlobalVariable::getInstance()->isLogin = false;
        app_test::freshPlayer();
        Util_SoundManager::getInstance()->soundOn = true;
        controller = app_test::freshNavigation();
        QEL_ApplicationVariable& links = *QEL_ApplicationVariable::getInstance();
        links.googlePlayUrl = kStore;
        links.chartboostAppId = "A1B2";
        links.chartboostAppSignature = "C3D4";
    }
    void TearDown() override {
        zen::settings().setObserver(nullptr);
        QEL_ApplicationVariable& links = *QEL_ApplicationVariable::getInstance();
        links.googlePlayUrl.clear();
        links.chartboostAppId.clear();
        links.chartboostAppSignature.clear();
        GlobalVariable::getInstance()->isLogin = false;
        zen::setResourceRoot("");
    }

    // The round ends with `score`: the screen is built now and entered at
    // the end of frame 1. The audio and settings records start here.
    Scene_GameOver* endRound(std::int32_t score) {
        host.audio().clearEvents();
        settingEvents.clear();
        controller->showGameOver(score);
        host.frames(1);
        // The controller builds nothing else for this id.
        EXPECT_EQ(screenOnShow(), Screen::GameOver);
        return static_cast<Scene_GameOver*>(zen::Director::instance().runningScene()->children().front());
    }

    template <class Screen>
    Screen* running() const {
        return screens_test::runningScreen<Screen>();
    }

    std::vector<std::string> sent() const { return platform_test::nativeMessages(platform); }
    std::vector<Toast*> toasts() const {
        std::vector<Toast*> out;
        for (zen::Node* n : zen::Director::instance().runningScene()->children())
            if (auto* t = dynamic_cast<Toast*>(n)) out.push_back(t);
        return out;
    }
    int effects(const std::string& path) {
        int n = 0;
        for (const auto& e : host.audio().events())
            if (e.op == zen::AudioEvent::Op::PlayEffect && e.path == path) ++n;
        return n;
    }

    // A tap on the sprite, then its 0.2 s press animation.
    void press(const QEL_ClickSprite* sprite) {
        host.tap(sprite->position());
        host.frames(6);
    }

    zen::HeadlessHost host;
    AppDelegate app;
    platform::ScriptedPlatform platform;
    bridge::InProcessChannel channel{platform};
    bridge::ScopedPlatformChannel scopedChannel{&channel};
    Util_SceneController* controller = nullptr;
    std::vector<zen::SettingEvent> settingEvents;
};

}  // namespace gameover_test
