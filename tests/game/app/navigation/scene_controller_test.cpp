#include "game/app/Util_SceneController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/AppDelegate.h"
#include "game/state/GlobalVariable.h"
#include "tests/game/app/fresh_state.h"

namespace {

using Stack = std::vector<std::int32_t>;

std::string runningScreen() {
    zen::Scene* scene = zen::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return "";
    return scene->children().front()->typeName();
}

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        controller = app_test::freshNavigation();
        // With the assets in place the splash's hand-over comes at a fixed frame.
        zen::setResourceRoot(ZINTREL_RESOURCES_OUT);
        AppDelegate::setSeedOverride(1);
        ASSERT_TRUE(host.launch(app));
    }
    void TearDown() override {
        AppDelegate::setSeedOverride(std::nullopt);
        zen::setResourceRoot("");
    }

    // Waits out the splash sequence (a little under 6 s) and lands on the
    // main menu.
    void reachMenu() {
        host.wait(6.0f);
        ASSERT_EQ(runningScreen(), "Scene_Main");
    }

    zen::HeadlessHost host;
    AppDelegate app;
    Util_SceneController* controller = nullptr;
};

TEST_F(Navigation, SplashHandsOverToAnEmptyHistory) {
    host.frames(1);
    EXPECT_EQ(runningScreen(), "Scene_Splash");
    EXPECT_EQ(controller->currentSceneId, Util_SceneController::kNone);
    reachMenu();
    EXPECT_EQ(controller->currentSceneId, Util_SceneController::kMain);
    EXPECT_TRUE(controller->sceneStack.empty());
}

TEST_F(Navigation, BackOnTheMenuQuits) {
    reachMenu();
    host.back();
    host.frames(1);
    EXPECT_TRUE(host.ended());
}

TEST_F(Navigation, BackFromCreditsRebuildsTheMenu) {
    reachMenu();
    // Marks the first menu; a rebuilt one comes without the mark.
    zen::Director::instance().runningScene()->children().front()->setTag(77);
    controller->showAboutScene();
    host.frames(1);
    EXPECT_EQ(runningScreen(), "Scene_About");
    EXPECT_EQ(controller->sceneStack, Stack({1}));
    host.back();
    host.frames(1);
    EXPECT_EQ(runningScreen(), "Scene_Main");
    EXPECT_NE(zen::Director::instance().runningScene()->children().front()->tag(), 77);
    EXPECT_EQ(controller->currentSceneId, 1);
    EXPECT_TRUE(controller->sceneStack.empty());
}

TEST_F(Navigation, ReplaysStackUpUntilTheGameOverBackKey) {
    reachMenu();
    controller->showGameplayScene();
    host.frames(1);
    controller->showGameoverScene(42);
    EXPECT_EQ(GlobalVariable::getInstance()->lastScore, 42);
    host.frames(1);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2}));
    controller->showGameplayScene();  // play again
    host.frames(1);
    controller->showGameoverScene(7);
    host.frames(1);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2, 3, 2}));
    EXPECT_EQ(controller->currentSceneId, 3);

    // The round ignores the back key; the game-over screen clears the history.
    host.back();
    host.frames(1);
    EXPECT_EQ(runningScreen(), "Scene_Main");
    EXPECT_EQ(controller->currentSceneId, 1);
    EXPECT_TRUE(controller->sceneStack.empty());
}

TEST_F(Navigation, BackLandingOnGameOverUsesTheStoredScore) {
    reachMenu();
    controller->showGameplayScene();
    controller->showGameoverScene(99);
    controller->showAboutScene();
    host.frames(1);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2, 3}));
    GlobalVariable::getInstance()->lastScore = 5;
    controller->back();
    host.frames(1);
    EXPECT_EQ(runningScreen(), "Scene_GameOver");
    EXPECT_EQ(controller->currentSceneId, 3);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2}));
    EXPECT_EQ(GlobalVariable::getInstance()->lastScore, 5);
}

TEST_F(Navigation, RoundIgnoresBackAndClearOnEmptyStackKeepsTheId) {
    reachMenu();
    controller->showGameplayScene();
    host.frames(1);
    host.back();
    host.frames(1);
    EXPECT_EQ(runningScreen(), "Scene_Gameplay");
    EXPECT_FALSE(host.ended());

    controller->sceneStack.clear();
    controller->clear();
    EXPECT_EQ(controller->currentSceneId, 2);
    controller->sceneStack = {1};
    controller->clear();
    EXPECT_EQ(controller->currentSceneId, Util_SceneController::kNone);
}

TEST_F(Navigation, ScreenSwitchTakesEffectAtTheEndOfTheFrame) {
    reachMenu();
    controller->showTutorialScene();
    // Requested at once, running only after the frame ends.
    EXPECT_EQ(runningScreen(), "Scene_Main");
    EXPECT_EQ(controller->currentSceneId, Util_SceneController::kTutorial);
    host.frames(1);
    EXPECT_EQ(runningScreen(), "Scene_Tutorial");
}

}  // namespace
