#include "game/play/ColumnCountdown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace gameplay_test {
namespace {

struct Clock : ColumnCountdown {
    explicit Clock(const ColumnTiming& t) : ColumnCountdown(t, 0.0f) {}
    using ColumnCountdown::countDown;
    using ColumnCountdown::dealTarget;
    using ColumnCountdown::pauseEnds;
    using ColumnCountdown::ranOut;
    using ColumnCountdown::warningFallsDue;
};

std::string seconds(double s) {
    char text[16];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// The gameplay page states each column's times in prose; the constants must
// say the same, whichever side changes.
TEST(ColumnCountdown, TimesAreTheOnesTheGameplayPageStates) {
    std::ifstream in(std::string(ZINTREL_SOURCE_DIR) + "/docs/gameplay.md");
    ASSERT_TRUE(in) << "docs/gameplay.md";
    std::stringstream raw;
    raw << in.rdbuf();
    std::string page;  // line breaks folded into spaces
    for (char c : raw.str()) page += c == '\n' ? ' ' : c;

    for (const ColumnTiming* t : {&kTapTiming, &kSlideTiming}) {
        const std::string target = seconds(t->firstTargetSeconds) + " for the first after a start, " +
                                   seconds(t->targetSeconds) + " after that";
        EXPECT_NE(page.find(target), std::string::npos) << target;
        const std::string pause = "the column pauses " + seconds(t->pauseSeconds);
        EXPECT_NE(page.find(pause), std::string::npos) << pause;
    }
    const std::string warning = "The warning flash shows from " + seconds(kTapTiming.warningSeconds) +
                                " (tap) or " + seconds(kSlideTiming.warningSeconds) +
                                " (slider) before the end";
    EXPECT_NE(page.find(warning), std::string::npos) << warning;
}

// Frame-exact at the fixed 1/30 s step: the update on which the warning
// falls due and the one that runs out, counted from the target's first.
TEST(ColumnCountdown, WarnsAndRunsOutOnTheSameUpdatesAsTheRound) {
    struct Case {
        const char* name;
        const ColumnTiming* timing;
        bool first;
        int warnUpdate;
        int missUpdate;
    };
    const Case cases[] = {
        {"tap, first", &kTapTiming, true, 18, 33},
        {"tap", &kTapTiming, false, 9, 24},
        {"slide, first", &kSlideTiming, true, 21, 33},
        {"slide", &kSlideTiming, false, 12, 24},
    };
    constexpr float kDt = 1.0f / 30.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock(*c.timing);
        clock.isFirstTarget = c.first;
        clock.dealTarget();
        EXPECT_FALSE(clock.isFirstTarget);
        int warned = 0;
        int missed = 0;
        for (int update = 1; update <= 40 && missed == 0; ++update) {
            clock.countDown(kDt);
            if (clock.warningFallsDue()) {
                EXPECT_EQ(warned, 0) << "the warning falls due once per target";
                warned = update;
            }
            if (clock.ranOut()) missed = update;
        }
        EXPECT_EQ(warned, c.warnUpdate);
        EXPECT_EQ(missed, c.missUpdate);

        // A new target clears the warning and gets the short limit.
        clock.dealTarget();
        EXPECT_FALSE(clock.isWarned);
        EXPECT_EQ(clock.timeLimit, c.timing->targetSeconds);
        EXPECT_EQ(clock.timeLeft, c.timing->targetSeconds);
    }
}

TEST(ColumnCountdown, PauseAfterASuccessLastsSevenUpdates) {
    Clock clock(kTapTiming);
    clock.dealTarget();
    int updates = 1;
    while (!clock.pauseEnds(1.0f / 30.0f)) ++updates;
    EXPECT_EQ(updates, 7);
}

}  // namespace
}  // namespace gameplay_test
