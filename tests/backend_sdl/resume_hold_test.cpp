// The desktop's pause after coming back: which events end it, which it
// takes, which pass.

#include "engine/backend/sdl/resume_hold.h"

#include <gtest/gtest.h>

#include <vector>

namespace zen {
namespace {

using Kind = DesktopEvent::Kind;
using Verdict = ResumeHold::Verdict;

DesktopEvent event(Kind kind, bool down = true, int touchId = -1) {
    DesktopEvent e{kind};
    e.down = down;
    e.touchId = touchId;
    return e;
}

TEST(ResumeHold, NotHeldEverythingPasses) {
    ResumeHold hold;
    for (Kind k : {Kind::Key, Kind::TouchBegan, Kind::BackKey, Kind::EnterBackground, Kind::PadAxis})
        EXPECT_EQ(hold.filter(event(k)), Verdict::Pass);
}

TEST(ResumeHold, APressResumesAndIsTakenWhileTheRestIsDropped) {
    struct Case {
        const char* what;
        DesktopEvent press;
    };
    const Case presses[] = {{"key", event(Kind::Key)},
                            {"pad button", event(Kind::PadButton)},
                            {"touch or click", event(Kind::TouchBegan, true, 7)},
                            {"back key", event(Kind::BackKey)}};
    for (const Case& c : presses) {
        SCOPED_TRACE(c.what);
        ResumeHold hold;
        hold.hold();
        // Releases of what was held before, stick noise, the window coming
        // and going again: the hold stays.
        for (const DesktopEvent& e :
             {event(Kind::Key, false), event(Kind::PadButton, false), event(Kind::PadAxis),
              event(Kind::TouchMoved, true, 3), event(Kind::EnterBackground), event(Kind::EnterForeground)})
            EXPECT_EQ(hold.filter(e), Verdict::Drop);
        EXPECT_TRUE(hold.held());
        // The window's own keys still work.
        EXPECT_EQ(hold.filter(event(Kind::ToggleFullscreen)), Verdict::Pass);
        EXPECT_EQ(hold.filter(event(Kind::Quit)), Verdict::Pass);
        EXPECT_EQ(hold.filter(c.press), Verdict::Resume);
        EXPECT_FALSE(hold.held());
        EXPECT_EQ(hold.filter(c.press), Verdict::Pass);
    }
}

TEST(ResumeHold, TheRestOfTheResumingTouchIsTakenToo) {
    ResumeHold hold;
    hold.hold();
    ASSERT_EQ(hold.filter(event(Kind::TouchBegan, true, 4)), Verdict::Resume);
    EXPECT_EQ(hold.filter(event(Kind::TouchMoved, true, 4)), Verdict::Drop);
    EXPECT_EQ(hold.filter(event(Kind::TouchMoved, true, 5)), Verdict::Pass);  // another finger
    EXPECT_EQ(hold.filter(event(Kind::TouchEnded, true, 4)), Verdict::Drop);
    EXPECT_EQ(hold.filter(event(Kind::TouchEnded, true, 4)), Verdict::Pass);  // a new touch, later
}

}  // namespace
}  // namespace zen
