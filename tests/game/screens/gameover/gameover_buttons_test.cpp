// The game-over screen's buttons, its back key and the social results it
// shows, once the first second has passed.

#include <build_settings.h>

#include "game/app/ScreenTable.h"
#include "game/kit/QEL_LinkButtons.h"
#include "game/social/MOR_FacebookLeaderboard.h"
#include "gameover_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace gameover_test {
namespace {

class Buttons : public GameOverTest {
protected:
    // The screen with the round's history behind it (menu, round), ready
    // for taps; the records start after the advertisement request.
    Scene_GameOver* ready(std::int32_t score) {
        controller->show(Screen::Main);
        host.frames(1);
        controller->show(Screen::Gameplay);
        host.frames(1);
        Scene_GameOver* s = endRound(score);
        host.frames(30);
        host.audio().clearEvents();
        advertisements = sent().size();
        return s;
    }
    std::vector<std::string> sentSinceReady() const {
        const std::vector<std::string> all = sent();
        return {all.begin() + static_cast<std::ptrdiff_t>(advertisements), all.end()};
    }
    std::size_t advertisements = 0;
};

TEST_F(Buttons, SharesCarryTheScoreAndTheLinks) {
    const std::string message = "My Score is 338! #Zintrel. " + std::string(zintrel::build::kShortWebLink);
    const std::string facebook =
        R"({"action":"share_facebook","message":")" + message +
        R"(","name":"Zintrel","caption":"Got New Score","desc":"Break your brain and your thumb. Maybe your screen too.)" +
        message + R"(","url":")" + kStore + R"(","picture_url":")" + std::string(zintrel::build::kIconUrl) +
        R"("})";
    const std::string twitter =
        R"({"action":"share_twitter","message":"My Score is 338! #Zintrel. )" + std::string(kStore) + R"("})";

    Scene_GameOver* s = ready(338);
    press(s->facebookButton);
    EXPECT_EQ(sentSinceReady(), std::vector<std::string>{facebook});
    EXPECT_EQ(effects("sfx/mp3/click.mp3"), 1);
    press(s->twitterButton);
    EXPECT_EQ(sentSinceReady(), (std::vector<std::string>{facebook, twitter}));
    EXPECT_EQ(effects("sfx/mp3/click.mp3"), 2);
    EXPECT_EQ(screenOnShow(), Screen::GameOver);
}

// The rate button opens the store page itself; the screen hears nothing.
TEST_F(Buttons, RateOpensTheStorePageWithoutAClickSound) {
    Scene_GameOver* s = ready(5);
    press(s->rateButton);
    EXPECT_EQ(sentSinceReady(),
              std::vector<std::string>{R"({"action":"open_url","url":")" + std::string(kStore) + R"("})"});
    EXPECT_EQ(effects("sfx/mp3/click.mp3"), 0);
}

TEST_F(Buttons, TryAgainStartsARoundKeepingTheHistory) {
    Scene_GameOver* s = ready(5);
    press(s->tryAgainButton);
    EXPECT_EQ(screenOnShow(), Screen::Gameplay);
    EXPECT_EQ(effects("sfx/mp3/click.mp3"), 1);
    EXPECT_EQ(controller->sceneStack, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(sentSinceReady().empty());
}

// The no button after the first second, the back key at any time.
TEST_F(Buttons, NoAndBackLeaveToTheMenuWithAnEmptyHistory) {
    for (const bool useBackKey : {false, true}) {
        SCOPED_TRACE(useBackKey ? "back key" : "no button");
        Scene_GameOver* s = ready(5);
        if (useBackKey) {
            host.back();
            host.frames(1);
        } else {
            press(s->noButton);
        }
        EXPECT_EQ(screenOnShow(), Screen::Main);
        EXPECT_EQ(effects("sfx/mp3/click.mp3"), useBackKey ? 0 : 1);
        EXPECT_TRUE(controller->sceneStack.empty());
        EXPECT_EQ(controller->currentSceneId, screenEntry(Screen::Main).id);
    }
}

TEST_F(Buttons, BackKeyWorksInTheFirstSecond) {
    controller->show(Screen::Gameplay);
    host.frames(1);
    endRound(5);
    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_TRUE(controller->sceneStack.empty());
}

// The panel hears the back key too; the screen leaves all the same.
TEST_F(Buttons, BackKeyLeavesAlsoWithTheFriendsPanel) {
    GlobalVariable::getInstance()->isLogin = true;
    ready(5);
    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_TRUE(controller->sceneStack.empty());
    host.frames(30);
    EXPECT_EQ(screenOnShow(), Screen::Main);
}

// Open, the panel is what the back key closes; only then does it leave.
TEST_F(Buttons, BackKeyWithThePanelOpenOnlyClosesThePanel) {
    GlobalVariable::getInstance()->isLogin = true;
    Scene_GameOver* s = ready(5);
    MOR_FacebookLeaderboard* panel = nullptr;
    for (zen::Node* n : s->children())
        if (auto* p = dynamic_cast<MOR_FacebookLeaderboard*>(n)) panel = p;
    ASSERT_NE(panel, nullptr);
    host.tap({770, 240});  // the panel's tab
    host.frames(2 + 12);
    ASSERT_TRUE(panel->isOpen());

    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::GameOver);
    EXPECT_FALSE(panel->isOpen());
    host.frames(12);
    ASSERT_FALSE(panel->isBusy());
    EXPECT_EQ(screenOnShow(), Screen::GameOver);

    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Main);
}

TEST_F(Buttons, SocialResultsShowTheirTextForTwoSeconds) {
    Scene_GameOver* s = ready(5);
    s->socialSuccessed("Shared!", 1);
    s->socialFailed("Could not share", 0);
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[0]->text, "Shared!");
    EXPECT_EQ(toasts()[1]->text, "Could not share");
    EXPECT_FLOAT_EQ(toasts()[1]->duration, 2.0f);
}

}  // namespace
}  // namespace gameover_test
