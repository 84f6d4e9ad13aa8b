#pragma once
// The game launched headless on the generated assets, with a fresh settings
// store, game state and history for every test. Frame numbers count the
// frames run since the launch, the first being 1.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/render/null_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture_upload.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/Util_SceneController.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Util_SoundManager.h"
#include "tests/game/app/fresh_state.h"
#include "tests/game/screens/running_screen.h"

namespace screens_test {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        zen::setResourceRoot(ZINTREL_RESOURCES_OUT);
        freshCaches();
        zen::settings().clear();
        app_test::clearAchievements();
        Util_SoundManager::getInstance()->soundOn = true;
        controller = app_test::freshNavigation();
        AppDelegate::setSeedOverride(4);
    }
    void TearDown() override {
        drawing.detach();
        zen::releaseUploadedTextures();
        AppDelegate::setSeedOverride(std::nullopt);
        zen::setResourceRoot("");
    }

    // Every test loads its assets anew: what one test did to the caches
    // cannot change another's timing.
    static void freshCaches() {
        zen::TextureCache::instance().clear();
        zen::SpriteFrameCache::instance().clear();
    }

    // Launches the game and records every screen switch from then on.
    void launch() {
        zen::Director::instance().setSceneChangeListener([this](zen::Scene* scene) {
            const zen::Director& d = zen::Director::instance();
            switches.push_back({scene->children().empty() ? "" : scene->children().front()->typeName(),
                                d.isInFrame() ? d.frameCount() + 1 : d.frameCount()});
        });
        ASSERT_TRUE(host.launch(app));
        // Every frame is drawn, without pixels, so that the frames the scene
        // renderer leaves unbuilt are checked on every screen as it is played.
        drawing.attach(zen::Director::instance());
    }

    template <class Screen>
    Screen* running() const {
        return screens_test::runningScreen<Screen>();
    }
    std::uint64_t frame() const { return zen::Director::instance().frameCount(); }

    struct Switch {
        std::string screen;
        std::uint64_t frame;  // the frame at whose end it happened (0: at launch)
        bool operator==(const Switch&) const = default;
        friend void PrintTo(const Switch& s, std::ostream* os) { *os << s.screen << "@" << s.frame; }
    };

    zen::NullRenderer drawBackend;
    zen::SceneRenderer drawing{drawBackend};
    zen::HeadlessHost host;
    AppDelegate app;
    Util_SceneController* controller = nullptr;
    std::vector<Switch> switches;
};

}  // namespace screens_test
