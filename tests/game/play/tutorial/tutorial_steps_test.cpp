#include "game/app/ScreenTable.h"
#include "tests/game/app/screen_printing.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using Steps = TutorialTest;

TEST_F(Steps, IntroIgnoresSuccessesUntilThePictureHasFaded) {
    open();
    EXPECT_EQ(Util_SceneController::getInstance()->currentSceneId, screenEntry(Screen::Tutorial).id);
    EXPECT_TRUE(tutorial->backButton->isVisible());
    EXPECT_FALSE(tutorial->messageLabel->isVisible());
    EXPECT_FALSE(tutorial->counterLabel->isVisible());
    EXPECT_EQ(tutorial->counterLabel->getString(), "10x");

    // A report before the step begins does not count.
    tutorial->gameplayAddScore({700, 160}, 5);
    EXPECT_EQ(tutorial->remaining, 10);
    EXPECT_EQ(tutorial->counterLabel->getString(), "10x");

    host.frames(kIntroFrames - 1);
    EXPECT_FALSE(live(tutorial->tapLayer));
    EXPECT_FALSE(live(tutorial->slideLayer));
    host.frames(1);  // frame 90: 3 s
    EXPECT_TRUE(live(tutorial->tapLayer));
    EXPECT_FALSE(tutorial->slideLayer->isVisible());
    EXPECT_FALSE(tutorial->tapLayer->hintLabel->isVisible());  // no first-start hint
    EXPECT_FLOAT_EQ(tutorial->tapLayer->timeLeft, 1.1f);
    EXPECT_TRUE(tutorial->messageLabel->isVisible());
    EXPECT_EQ(tutorial->messageLabel->getString(), "Tutorial 1\nTap");
    EXPECT_TRUE(tutorial->counterLabel->isVisible());
    EXPECT_EQ(tutorial->counterLabel->getString(), "10x");
}

TEST_F(Steps, TenTapsThenTheSlideCaptionThenTheSlider) {
    openAtTapStep();
    tapRightColumn();
    EXPECT_EQ(tutorial->counterLabel->getString(), "9x");
    for (int i = 0; i < 8; ++i) tapRightColumn();
    EXPECT_EQ(tutorial->counterLabel->getString(), "1x");
    ASSERT_TRUE(live(tutorial->tapLayer));

    host.down(50, {700, 400});
    host.frames(1);  // the tenth
    host.up(50, {700, 400});
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_EQ(tutorial->counterLabel->getString(), "10x");
    EXPECT_FALSE(tutorial->tapLayer->isVisible());
    EXPECT_FALSE(tutorial->tapLayer->isUpdateScheduled());
    EXPECT_EQ(tutorial->messageLabel->getString(), "Tutorial 2\nSlide");
    EXPECT_EQ(tutorial->messageLabel->opacity(), 0);

    host.frames(kCaptionFrames / 3);
    EXPECT_EQ(tutorial->messageLabel->opacity(), 255);  // faded in after 1 s
    host.frames(kCaptionFrames - kCaptionFrames / 3 - 1);
    EXPECT_FALSE(tutorial->slideLayer->isVisible());
    host.frames(1);  // 3 s after the tenth tap
    EXPECT_EQ(tutorial->step, 1);
    EXPECT_EQ(tutorial->messageLabel->opacity(), 0);
    EXPECT_TRUE(live(tutorial->slideLayer));
    EXPECT_FALSE(tutorial->slideLayer->hintLabel->isVisible());
    EXPECT_FALSE(tutorial->tapLayer->isVisible());
    EXPECT_EQ(tutorial->counterLabel->getString(), "10x");
}

TEST_F(Steps, TenSlidesThenBothColumnsForTwentySuccesses) {
    openAtTapStep();
    for (int i = 0; i < 10; ++i) tapRightColumn();
    host.frames(kCaptionFrames - kAfterSuccess);
    ASSERT_TRUE(live(tutorial->slideLayer));

    for (int i = 0; i < 9; ++i) slideKnob();
    EXPECT_EQ(tutorial->counterLabel->getString(), "1x");
    slideKnob();
    EXPECT_EQ(tutorial->counterLabel->getString(), "20x");
    EXPECT_EQ(tutorial->messageLabel->getString(), "Tutorial 2\nGame");
    EXPECT_FALSE(tutorial->slideLayer->isVisible());
    EXPECT_FALSE(tutorial->slideLayer->isUpdateScheduled());

    // slideKnob's last frames belong to the caption already.
    host.frames(kCaptionFrames - kAfterSuccess - 1);
    EXPECT_FALSE(tutorial->tapLayer->isVisible());
    host.frames(1);
    EXPECT_EQ(tutorial->step, 2);
    EXPECT_TRUE(live(tutorial->tapLayer));
    EXPECT_TRUE(live(tutorial->slideLayer));

    // Both columns report into the one count.
    for (int i = 0; i < 10; ++i) {
        tapRightColumn();
        slideKnob();
    }
    EXPECT_EQ(tutorial->remaining, 0);
}

TEST_F(Steps, TheLastSuccessStopsBothColumnsAndTheScreenStays) {
    ASSERT_NO_FATAL_FAILURE(openAtLastStep());
    for (int i = 0; i < 19; ++i) tutorial->gameplayAddScore({}, 0);
    EXPECT_EQ(tutorial->counterLabel->getString(), "1x");
    EXPECT_TRUE(live(tutorial->tapLayer) && live(tutorial->slideLayer));

    tutorial->gameplayAddScore({}, 0);
    EXPECT_EQ(tutorial->remaining, 0);
    EXPECT_EQ(tutorial->counterLabel->getString(), "");
    EXPECT_EQ(tutorial->messageLabel->getString(), "Congratulation\nLet's Play");
    for (const zen::Layer* column :
         {static_cast<zen::Layer*>(tutorial->tapLayer), static_cast<zen::Layer*>(tutorial->slideLayer)}) {
        EXPECT_FALSE(column->isVisible());
        EXPECT_FALSE(column->isUpdateScheduled());
        EXPECT_FALSE(column->isTouchEnabled());
    }
    host.frames(60);  // fades in over 2 s and stays
    EXPECT_EQ(tutorial->messageLabel->opacity(), 255);
    host.frames(30 * 30);
    EXPECT_EQ(screenOnShow(), Screen::Tutorial);
    EXPECT_EQ(tutorial->messageLabel->opacity(), 255);
    EXPECT_FALSE(tutorial->tapLayer->isVisible() || tutorial->slideLayer->isVisible());
    EXPECT_TRUE(bridgeMessages().empty());
    EXPECT_FALSE(zen::settings().contains("hscore"));
    EXPECT_EQ(screens, (std::vector<std::string>{"Scene_Main", "Scene_Tutorial"}));
}

}  // namespace
}  // namespace tutorial_test
