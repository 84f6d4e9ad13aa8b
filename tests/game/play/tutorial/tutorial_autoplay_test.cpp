#include "autoplay/autoplay.h"
#include "tests/game/app/screen_printing.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using Autoplay = TutorialTest;

// The bot knows the columns by their types, so it serves the tutorial's as
// it serves the round's.
TEST_F(Autoplay, TheBotCompletesTheTutorialWithoutAMiss) {
    autoplay::Options options;
    options.seed = 4;
    autoplay::Bot bot(options);
    bot.install();
    open();
    int frames = 0;
    bool everFailed = false;
    while (frames < 120 * 30 && tutorial->messageLabel->getString() != "Congratulation\nLet's Play") {
        frames += host.frames(1);
        everFailed = everFailed || tutorial->failed;
    }
    EXPECT_FALSE(everFailed);
    EXPECT_EQ(tutorial->messageLabel->getString(), "Congratulation\nLet's Play");
    // 3 s of intro, two 3 s captions and 40 successes.
    EXPECT_GT(frames, 3 * kCaptionFrames);
    host.frames(10 * 30);
    EXPECT_EQ(screenOnShow(), Screen::Tutorial);
    EXPECT_EQ(bot.targetsOverlooked(), 0u);
}

}  // namespace
}  // namespace tutorial_test
