#include "runner/start_screen.h"
#include "game/app/ScreenTable.h"

#include "game/play/Scene_Gameplay.h"
#include "gameplay_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace gameplay_test {
namespace {

using StartScreen = GameplayTest;

TEST_F(StartScreen, StartsTheRoundAndKeepsTheStoredProgress) {
    zen::settings().setString("Achievement", "0,3,");
    AppDelegate::setSeedOverride(3);
    ASSERT_TRUE(host.launch(app));
    AppDelegate::setSeedOverride(std::nullopt);
    runner::startAtScreen("gameplay");
    host.frames(1);
    ASSERT_EQ(screenOnShow(), Screen::Gameplay);
    EXPECT_EQ(screens, (std::vector<std::string>{"Scene_Splash", "Scene_Gameplay"}));
    EXPECT_EQ(Util_SceneController::getInstance()->currentSceneId, screenEntry(Screen::Gameplay).id);

    auto* round = dynamic_cast<Scene_Gameplay*>(zen::Director::instance().runningScene()->children().front());
    ASSERT_NE(round, nullptr);
    round->gameplayAddScore({100, 100}, 10);
    EXPECT_EQ(zen::settings().getString("Achievement"), "0,3,20,");
}

TEST_F(StartScreen, KnowsTheScreensByName) {
    for (const char* name : {"main", "gameplay", "gameover", "about", "tutorial"})
        EXPECT_TRUE(runner::isStartScreen(name));
    EXPECT_FALSE(runner::isStartScreen("splash"));
    EXPECT_FALSE(runner::isStartScreen(""));
}

}  // namespace
}  // namespace gameplay_test
