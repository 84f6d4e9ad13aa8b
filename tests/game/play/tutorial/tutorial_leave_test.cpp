#include "game/app/ScreenTable.h"
#include "tests/game/app/screen_printing.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using Leave = TutorialTest;

enum class State { Intro, TapStep, Failed, Done };
enum class Way { BackKey, BackButton, NoButton };

TEST_F(Leave, BackKeyAndButtonsReturnToTheMenuFromEveryState) {
    struct Case {
        State state;
        Way way;
    };
    const Case cases[] = {
        {State::Intro, Way::BackKey},      {State::Intro, Way::BackButton}, {State::TapStep, Way::BackKey},
        {State::TapStep, Way::BackButton}, {State::Failed, Way::BackKey},   {State::Failed, Way::BackButton},
        {State::Failed, Way::NoButton},    {State::Done, Way::BackKey},     {State::Done, Way::BackButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << static_cast<int>(c.state) << ", way " << static_cast<int>(c.way));
        screens.clear();
        Util_SceneController::getInstance()->sceneStack.clear();
        Util_SceneController::getInstance()->currentSceneId = Util_SceneController::kNone;
        open();
        if (c.state != State::Intro) host.frames(kIntroFrames);
        if (c.state == State::Failed) host.frames(kFirstTargetFrames);
        if (c.state == State::Done) {
            tutorial->step = 2;
            tutorial->remaining = 1;
            tutorial->gameplayAddScore({}, 0);
        }
        ASSERT_EQ(tutorial->failed, c.state == State::Failed);

        if (c.way == Way::BackKey) {
            host.back();
            host.frames(1);
        } else {
            press(c.way == Way::NoButton ? tutorial->noButton : tutorial->backButton);
        }
        EXPECT_EQ(screenOnShow(), Screen::Main);
        EXPECT_EQ(screens, (std::vector<std::string>{"Scene_Main", "Scene_Tutorial", "Scene_Main"}));
        EXPECT_EQ(Util_SceneController::getInstance()->currentSceneId, screenEntry(Screen::Main).id);
        EXPECT_TRUE(Util_SceneController::getInstance()->sceneStack.empty());
    }
}

TEST_F(Leave, HiddenButtonsCannotBePressed) {
    openAtTapStep();
    // Where the failure's buttons wait, hidden: the tap on the right one
    // is a success of the tap column and nothing more.
    host.tap(tutorial->tryAgainButton->position());
    host.tap(tutorial->noButton->position());
    host.frames(kPressFrames);
    EXPECT_EQ(screenOnShow(), Screen::Tutorial);
    EXPECT_EQ(tutorial->remaining, 9);
    EXPECT_FALSE(tutorial->failed);
}

}  // namespace
}  // namespace tutorial_test
