/*
 * Checks that log lines are formatted into the active capture, and that an inner capture takes
 * over only while it lives.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureCollectsFormattedLinesAndRestores) {
    {
        zen::LogCapture capture;
        zen::log("succeed : %s", "ok");
        zen::log("size users : %lu", 3ul);
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0], "succeed : ok");
        EXPECT_TRUE(capture.contains("users : 3"));
        {
            zen::LogCapture inner;
            zen::log("inner");
            EXPECT_EQ(inner.lines().size(), 1u);
        }
        zen::log("outer again");
        // Two lines from before the inner block plus "outer again"; "inner" is not among them.
        EXPECT_EQ(capture.lines().size(), 3u);
    }
}

}  // namespace
