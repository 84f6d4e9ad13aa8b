/*
 * Checks that the parser removes the options it knows from the argument list, keeps the others in
 * order, and answers a malformed window size with an error naming the option.
 */
#include "engine/backend/sdl/desktop_options.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(DesktopOptions, TakesItsOwnOptionsAndLeavesTheRest) {
    std::vector<std::string> args = {"--data-dir", "d", "--window", "1280x720", "--mute", "--fullscreen", "x"};
    DesktopOptions o;
    const Result<void> taken = takeDesktopOptions(args, o);
    ASSERT_TRUE(taken) << taken.error();
    EXPECT_EQ(args, (std::vector<std::string>{"--data-dir", "d", "x"}));
    EXPECT_EQ(o.window.width, 1280);
    EXPECT_EQ(o.window.height, 720);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.window.fullscreen);

    // The value may also follow an equals sign. The options object is reused, so the width must
    // change from 1280 to 400.
    std::vector<std::string> inline_ = {"--window=400x240"};
    ASSERT_TRUE(takeDesktopOptions(inline_, o));
    EXPECT_EQ(o.window.width, 400);
    EXPECT_TRUE(inline_.empty());
}

TEST(DesktopOptions, MalformedSizesAreRefusedWithTheReason) {
    for (const char* bad : {"800", "x480", "800x", "0x480", "800x-4", "80ax480", "800x480x2", "99999x480"}) {
        std::vector<std::string> args = {"--window", bad};
        DesktopOptions o;
        const Result<void> taken = takeDesktopOptions(args, o);
        EXPECT_FALSE(taken) << bad;
        EXPECT_NE(taken.error().find("--window"), std::string::npos);
        // A refused size leaves the default width, even where the width itself parsed, as in
        // 99999x480.
        EXPECT_EQ(o.window.width, 800);
    }
    // The option comes last, with no value after it.
    std::vector<std::string> missing = {"--window"};
    DesktopOptions o;
    EXPECT_FALSE(takeDesktopOptions(missing, o));
}

}  // namespace
}  // namespace zen
