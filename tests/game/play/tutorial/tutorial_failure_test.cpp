#include "tests/game/app/screen_printing.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using Failure = TutorialTest;
using Op = zen::AudioEvent::Op;

TEST_F(Failure, AMissShowsFailedAndTryAgainRestartsTheTapStep) {
    openAtTapStep();
    tapRightColumn();
    tapRightColumn();
    ASSERT_EQ(tutorial->counterLabel->getString(), "8x");
    host.frames(kSuccessToMiss - kAfterSuccess - 1);
    ASSERT_FALSE(tutorial->failed);
    host.frames(1);
    EXPECT_TRUE(tutorial->failed);
    EXPECT_EQ(tutorial->counterLabel->getString(), "");
    EXPECT_EQ(tutorial->messageLabel->getString(), "Failed");
    EXPECT_FLOAT_EQ(tutorial->messageLabel->scale(), 3.0f);
    EXPECT_EQ(tutorial->messageLabel->position(), zen::Vec2(400, 320));
    EXPECT_TRUE(tutorial->dimLayer->isVisible());
    EXPECT_EQ(tutorial->dimLayer->fillColor(), (zen::Color4B{0, 0, 0, 200}));
    EXPECT_TRUE(tutorial->tryAgainButton->isVisible());
    EXPECT_TRUE(tutorial->noButton->isVisible());
    for (const zen::Layer* column :
         {static_cast<zen::Layer*>(tutorial->tapLayer), static_cast<zen::Layer*>(tutorial->slideLayer)}) {
        EXPECT_FALSE(column->isVisible());
        EXPECT_FALSE(column->isUpdateScheduled());
    }

    // The counter stays empty for as long as the failure shows.
    host.frames(5 * 30);
    EXPECT_EQ(tutorial->counterLabel->getString(), "");
    EXPECT_EQ(screenOnShow(), Screen::Tutorial);

    host.audio().clearEvents();
    press(tutorial->tryAgainButton);
    EXPECT_EQ(host.audio().events().size(), 1u);
    EXPECT_EQ(host.audio().events().front().op, Op::PlayEffect);
    EXPECT_FALSE(tutorial->failed);
    EXPECT_FALSE(tutorial->dimLayer->isVisible());
    EXPECT_FALSE(tutorial->tryAgainButton->isVisible());
    EXPECT_FALSE(tutorial->noButton->isVisible());
    EXPECT_FLOAT_EQ(tutorial->messageLabel->scale(), 1.0f);
    EXPECT_EQ(tutorial->messageLabel->getString(), "Tutorial 1\nTap");
    EXPECT_EQ(tutorial->counterLabel->getString(), "10x");
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_TRUE(live(tutorial->tapLayer));
    EXPECT_FLOAT_EQ(tutorial->tapLayer->timeLeft, 1.1f);
    EXPECT_FALSE(tutorial->slideLayer->isVisible());
}

TEST_F(Failure, TryAgainInTheSlideStepNeedsTenSlidesAgainWithoutReplayingTaps) {
    openAtTapStep();
    for (int i = 0; i < 10; ++i) tapRightColumn();
    host.frames(kCaptionFrames - kAfterSuccess);
    for (int i = 0; i < 5; ++i) slideKnob();
    ASSERT_EQ(tutorial->counterLabel->getString(), "5x");
    host.frames(kSuccessToMiss - kAfterSuccess);  // the sixth target runs out
    ASSERT_TRUE(tutorial->failed);

    press(tutorial->tryAgainButton);
    EXPECT_EQ(tutorial->step, 1);
    EXPECT_EQ(tutorial->counterLabel->getString(), "10x");
    EXPECT_TRUE(live(tutorial->slideLayer));
    EXPECT_FALSE(tutorial->tapLayer->isVisible());
    // No step caption: the label still holds the failure, fading out.
    EXPECT_EQ(tutorial->messageLabel->getString(), "Failed");

    for (int i = 0; i < 9; ++i) slideKnob();
    EXPECT_EQ(tutorial->step, 1);
    EXPECT_EQ(tutorial->counterLabel->getString(), "1x");
    slideKnob();
    EXPECT_EQ(tutorial->messageLabel->getString(), "Tutorial 2\nGame");
    EXPECT_EQ(tutorial->counterLabel->getString(), "20x");
}

TEST_F(Failure, TryAgainInTheLastStepRestartsBothForTwenty) {
    ASSERT_NO_FATAL_FAILURE(openAtLastStep());
    for (int i = 0; i < 15; ++i) tutorial->gameplayAddScore({}, 0);
    ASSERT_EQ(tutorial->counterLabel->getString(), "5x");

    // Both first targets run out in the same frame; the first to report
    // stops the other.
    host.frames(kFirstTargetFrames - 1);
    ASSERT_FALSE(tutorial->failed);
    host.frames(1);
    ASSERT_TRUE(tutorial->failed);
    EXPECT_FALSE(tutorial->tapLayer->isVisible() || tutorial->slideLayer->isVisible());

    press(tutorial->tryAgainButton);
    EXPECT_EQ(tutorial->step, 2);
    EXPECT_EQ(tutorial->counterLabel->getString(), "20x");
    EXPECT_TRUE(live(tutorial->tapLayer));
    EXPECT_TRUE(live(tutorial->slideLayer));
    for (int i = 0; i < 19; ++i) tutorial->gameplayAddScore({}, 0);
    EXPECT_EQ(tutorial->counterLabel->getString(), "1x");
    tutorial->gameplayAddScore({}, 0);
    EXPECT_EQ(tutorial->messageLabel->getString(), "Congratulation\nLet's Play");
}

}  // namespace
}  // namespace tutorial_test
