// The Facebook login: the request and its later answer, the standard answer
// to the waiting request (success stores the flag, adds the friends panel and
// hides the button; failure only says so), and a menu built for a player who
// is already logged in.

#include "engine/base/log.h"
#include "game/social/MOR_FacebookLeaderboard.h"
#include "menu_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace menu_test {
namespace {

using Login = MenuTest;

const std::string kLoginRequest = "bridge callNativeFunction {\"action\":\"login_fb\"}";

std::vector<MOR_FacebookLeaderboard*> panels(const Scene_Main& menu) {
    std::vector<MOR_FacebookLeaderboard*> out;
    for (zen::Node* child : menu.children())
        if (auto* p = dynamic_cast<MOR_FacebookLeaderboard*>(child)) out.push_back(p);
    return out;
}

TEST_F(Login, SuccessStoresTheFlagAddsThePanelAndHidesTheButton) {
    openMenu();
    press(menu->loginButton);
    ASSERT_EQ(sincePress().back(), std::to_string(kClickOffset) + " " + kLoginRequest);
    EXPECT_TRUE(panels(*menu).empty());

    zen::LogCapture log;
    platform::ScriptedPlatform::answerStandard(1, "token ok", "ignored");
    events.clear();
    host.frames(1);
    EXPECT_TRUE(log.contains("succeed : token ok"));
    EXPECT_TRUE(GlobalVariable::getInstance()->isLogin);
    std::vector<std::string> written;
    for (const Event& e : events) written.push_back(e.text);
    EXPECT_EQ(written, (std::vector<std::string>{"setting islogin true", "flush"}));
    EXPECT_TRUE(zen::settings().getBool("islogin"));
    const auto added = panels(*menu);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->localZOrder(), 1000);
    EXPECT_EQ(added[0], menu->children().back());
    EXPECT_FALSE(menu->loginButton->isVisible());

    // The hidden button cannot start a second login.
    pressAt(menu->loginButton->position());
    for (const std::string& e : sincePress()) EXPECT_EQ(e.find("login_fb"), std::string::npos) << e;
}

TEST_F(Login, FailureShowsTheMessageAndChangesNothing) {
    openMenu();
    press(menu->loginButton);
    platform::ScriptedPlatform::answerStandard(0, "No network", "ignored");
    events.clear();
    host.frames(1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].title, "Failed");
    EXPECT_EQ(host.messageBoxes()[0].text, "No network");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(GlobalVariable::getInstance()->isLogin);
    EXPECT_TRUE(panels(*menu).empty());
    EXPECT_TRUE(menu->loginButton->isVisible());

    // The button still works.
    press(menu->loginButton);
    EXPECT_EQ(sincePress().back(), std::to_string(kClickOffset) + " " + kLoginRequest);
}

TEST_F(Login, LoggedInPlayerGetsThePanelAndNoLoginButton) {
    GlobalVariable::getInstance()->isLogin = true;
    openMenu();
    const auto added = panels(*menu);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->localZOrder(), 1000);
    EXPECT_FALSE(menu->loginButton->isVisible());
}

// With the panel open the back key closes it; the game quits only on a
// press with the panel closed.
TEST_F(Login, BackKeyClosesAnOpenPanelAndDoesNotQuit) {
    GlobalVariable::getInstance()->isLogin = true;
    openMenu();
    MOR_FacebookLeaderboard* panel = panels(*menu).at(0);
    host.tap({770, 240});  // the panel's tab
    host.frames(2 + 12);
    ASSERT_TRUE(panel->isOpen());

    host.back();
    host.frames(1 + 12);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->isBusy());

    host.back();
    host.frames(1);
    EXPECT_TRUE(host.ended());
}

TEST_F(Login, AnswerAfterTheMenuIsGoneReachesNobody) {
    openMenu();
    press(menu->loginButton);
    press(menu->aboutButton);
    ASSERT_EQ(screenOnShow(), Screen::About);
    host.frames(1);  // the menu's node tree is released with its scene
    platform::ScriptedPlatform::answerStandard(1, "late", "");
    host.frames(1);
    EXPECT_FALSE(GlobalVariable::getInstance()->isLogin);
    EXPECT_FALSE(zen::settings().contains("islogin"));
}

}  // namespace
}  // namespace menu_test
