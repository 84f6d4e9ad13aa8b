// What each of the menu's buttons does, to the frame: the click sound first,
// then its bridge message or its screen; play silences the menu first; the
// back key on a menu with nothing behind it ends the game.

#include <build_settings.h>

#include <functional>
#include <string>
#include <vector>

#include "game/app/ScreenTable.h"
#include "game/kit/QEL_LinkButtons.h"
#include "menu_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace menu_test {
namespace {

using Buttons = MenuTest;

// An event in the frame of the click.
std::string atClick(const std::string& event) {
    return std::to_string(kClickOffset) + " " + event;
}
const std::string kClick = atClick("audio playEffect sfx/mp3/click.mp3");

TEST_F(Buttons, EachButtonSendsItsMessageOrOpensItsScreen) {
    const std::string link = "bridge callNativeFunction {\"action\":\"open_url\",\"url\":\"";
    struct Case {
        const char* name;
        std::function<const zen::Node*(const Scene_Main&)> button;
        bool clickSound;  // link buttons open their page without it
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"leaderboard",
         [](const Scene_Main& m) { return m.leaderboardButton; },
         true,
         {"bridge callNativeFunction {\"action\":\"show_leaderboard\",\"leaderboard_id\":\"" +
          std::string(zintrel::build::kLeaderboardId) + "\"}"}},
        {"achievements",
         [](const Scene_Main& m) { return m.achievementButton; },
         true,
         {"bridge callNativeFunction {\"action\":\"show_achievement\"}"}},
        {"login",
         [](const Scene_Main& m) { return m.loginButton; },
         true,
         {"bridge callNativeFunction {\"action\":\"login_fb\"}"}},
        {"more games",
         [](const Scene_Main& m) { return m.moreGamesButton; },
         false,
         {link + std::string(zintrel::build::kMoreGamesUrl) + "\"}"}},
        {"twitter page",
         [](const Scene_Main& m) { return m.twitterPageButton; },
         false,
         {link + std::string(zintrel::build::kTwitterPageUrl) + "\"}"}},
        {"facebook page",
         [](const Scene_Main& m) { return m.facebookPageButton; },
         false,
         {link + std::string(zintrel::build::kFacebookPageUrl) + "\"}"}},
        {"tutorial", [](const Scene_Main& m) { return m.tutorialButton; }, true, {"scene Scene_Tutorial"}},
        {"credits", [](const Scene_Main& m) { return m.aboutButton; }, true, {"scene Scene_About"}},
    };
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenMenu();
        press(c.button(*menu));
        std::vector<std::string> expected;
        if (c.clickSound) expected.push_back(kClick);
        for (const std::string& e : c.after) expected.push_back(atClick(e));
        EXPECT_EQ(sincePress(), expected);
    }
}

TEST_F(Buttons, PlayStopsTheMenuMusicBeforeTheRoundStarts) {
    openMenu();
    ASSERT_TRUE(host.audio().isMusicPlaying());
    press(menu->playButton);
    // The menu falls silent before the round is built: what the round
    // starts in its constructor comes after, and is not stopped.
    const std::vector<std::string> log = sincePress();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(log.begin(), log.begin() + 3),
        (std::vector<std::string>{kClick, atClick("audio stopAllEffects"), atClick("audio stopMusic")}));
    EXPECT_EQ(log.back(), atClick("scene Scene_Gameplay"));
    EXPECT_TRUE(host.audio().isMusicPlaying());
    EXPECT_EQ(controller->currentSceneId, screenEntry(Screen::Gameplay).id);
    EXPECT_EQ(controller->sceneStack, (std::vector<std::int32_t>{screenEntry(Screen::Main).id}));
}

TEST_F(Buttons, BackKeyWithNothingBehindEndsTheGame) {
    openMenu();
    controller->currentSceneId = screenEntry(Screen::Main).id;
    controller->sceneStack.clear();
    host.back();
    host.frames(1);
    EXPECT_TRUE(host.ended());
}

TEST_F(Buttons, BackKeyReturnsToTheScreenBehind) {
    openMenu();
    controller->currentSceneId = screenEntry(Screen::Main).id;
    controller->sceneStack = {screenEntry(Screen::About).id};
    host.back();
    host.frames(1);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(screenOnShow(), Screen::About);
}

}  // namespace
}  // namespace menu_test
