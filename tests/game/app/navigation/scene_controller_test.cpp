#include "game/app/ScreenTable.h"
#include "game/app/Util_SceneController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/AppDelegate.h"
#include "game/state/GlobalVariable.h"
#include "tests/game/app/fresh_state.h"

namespace {

using Stack = std::vector<std::int32_t>;

class SceneNavigation : public ::testing::Test {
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
        ASSERT_EQ(screenOnShow(), Screen::Main);
    }

    zen::HeadlessHost host;
    AppDelegate app;
    Util_SceneController* controller = nullptr;
};

TEST_F(SceneNavigation, SplashHandsOverToAnEmptyHistory) {
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Splash);
    EXPECT_EQ(controller->currentSceneId, Util_SceneController::kNone);
    reachMenu();
    EXPECT_EQ(controller->currentSceneId, screenEntry(Screen::Main).id);
    EXPECT_TRUE(controller->sceneStack.empty());
}

TEST_F(SceneNavigation, BackOnTheMenuQuits) {
    reachMenu();
    host.back();
    host.frames(1);
    EXPECT_TRUE(host.ended());
}

TEST_F(SceneNavigation, BackFromCreditsRebuildsTheMenu) {
    reachMenu();
    // Marks the first menu; a rebuilt one comes without the mark.
    zen::Director::instance().runningScene()->children().front()->setTag(77);
    controller->show(Screen::About);
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::About);
    EXPECT_EQ(controller->sceneStack, Stack({1}));
    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_NE(zen::Director::instance().runningScene()->children().front()->tag(), 77);
    EXPECT_EQ(controller->currentSceneId, 1);
    EXPECT_TRUE(controller->sceneStack.empty());
}

TEST_F(SceneNavigation, ReplaysStackUpUntilTheGameOverBackKey) {
    reachMenu();
    controller->show(Screen::Gameplay);
    host.frames(1);
    controller->showGameOver(42);
    EXPECT_EQ(GlobalVariable::getInstance()->lastScore, 42);
    host.frames(1);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2}));
    controller->show(Screen::Gameplay);  // play again
    host.frames(1);
    controller->showGameOver(7);
    host.frames(1);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2, 3, 2}));
    EXPECT_EQ(controller->currentSceneId, 3);

    // The round ignores the back key; the game-over screen clears the history.
    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_EQ(controller->currentSceneId, 1);
    EXPECT_TRUE(controller->sceneStack.empty());
}

TEST_F(SceneNavigation, BackLandingOnGameOverUsesTheStoredScore) {
    reachMenu();
    controller->show(Screen::Gameplay);
    controller->showGameOver(99);
    controller->show(Screen::About);
    host.frames(1);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2, 3}));
    GlobalVariable::getInstance()->lastScore = 5;
    controller->back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::GameOver);
    EXPECT_EQ(controller->currentSceneId, 3);
    EXPECT_EQ(controller->sceneStack, Stack({1, 2}));
    EXPECT_EQ(GlobalVariable::getInstance()->lastScore, 5);
}

TEST_F(SceneNavigation, RoundIgnoresBackAndClearOnEmptyStackKeepsTheId) {
    reachMenu();
    controller->show(Screen::Gameplay);
    host.frames(1);
    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Gameplay);
    EXPECT_FALSE(host.ended());

    controller->sceneStack.clear();
    controller->clear();
    EXPECT_EQ(controller->currentSceneId, 2);
    controller->sceneStack = {1};
    controller->clear();
    EXPECT_EQ(controller->currentSceneId, Util_SceneController::kNone);
}

TEST_F(SceneNavigation, ScreenSwitchTakesEffectAtTheEndOfTheFrame) {
    reachMenu();
    controller->show(Screen::Tutorial);
    // Requested at once, running only after the frame ends.
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_EQ(controller->currentSceneId, screenEntry(Screen::Tutorial).id);
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Tutorial);
}

// Every screen once: built by its entry, recognised by its entry alone,
// named as traces name its class, found again by its id and start name.
TEST_F(SceneNavigation, TheScreenTableBuildsRecognisesAndNamesEachScreen) {
    reachMenu();
    std::vector<std::int32_t> ids;
    for (const ScreenEntry& entry : screenTable()) {
        SCOPED_TRACE(std::string(entry.traceName));
        EXPECT_EQ(&screenEntry(entry.screen), &entry);
        zen::Layer* layer = entry.make();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(std::string_view(layer->typeName()), entry.traceName);
        for (const ScreenEntry& other : screenTable()) {
            EXPECT_EQ(other.is(*layer), &other == &entry);
        }
        auto scene = zen::make<zen::Scene>();
        scene->addChild(layer);
        EXPECT_EQ(screenShownBy(*scene), entry.screen);
        EXPECT_EQ(shownName(*scene), entry.traceName);
        if (entry.id >= 0) {
            EXPECT_EQ(screenWithId(entry.id), &entry);
            ids.push_back(entry.id);
        }
        if (!entry.startName.empty()) {
            EXPECT_EQ(screenWithStartName(entry.startName), &entry);
        }
    }
    EXPECT_EQ(ids, Stack({1, 2, 3, 4, 6}));  // the ids the back stack keeps
    EXPECT_EQ(screenWithId(Util_SceneController::kNone), nullptr);
    EXPECT_EQ(screenWithStartName(""), nullptr);
    EXPECT_EQ(screenWithStartName("Scene_Main"), nullptr);
    // A scene of something else is no screen, named by what it holds.
    auto bare = zen::make<zen::Scene>();
    EXPECT_EQ(screenShownBy(*bare), std::nullopt);
    EXPECT_EQ(shownName(*bare), "Scene");
}

}  // namespace
