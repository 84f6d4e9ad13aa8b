// The desktop platform: which links reach the browser and how, and the later
// answers to the login and the friends' scores.

#include <gtest/gtest.h>

#include "bridge/in_process_channel.h"
#include "engine/base/frame_queue.h"
#include "platform/desktop_platform.h"
#include "social/friends_answer.h"
#include "tests/bridge/bridge_test_support.h"

namespace {

using bridge_test::RecordingSocial;
using bridge_test::TestApplication;
using platform::DesktopPlatform;
using Argv = std::vector<std::string>;

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { zen::FrameQueue::instance().clear(); }
    void TearDown() override { zen::FrameQueue::instance().clear(); }

    std::vector<Argv> launched;
    DesktopPlatform platform{[this](const Argv& argv) {
        launched.push_back(argv);
        return true;
    }};
    bridge::InProcessChannel channel{platform};
    bridge::ScopedPlatformChannel installed{&channel};
    TestApplication app;
};

TEST_F(DesktopPlatformTest, OnlyWebLinksOpenAsOneArgument) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/a?b=1&c=$(reboot)", true},
        {"HTTP://example.org", true},
        {"http://x;rm -rf ~", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        launched.clear();
        zen::LogCapture log;
        app.openUrl(url);
        if (opens) {
            EXPECT_EQ(launched, (std::vector<Argv>{{"xdg-open", url}}));
        } else {
            EXPECT_TRUE(launched.empty());
        }
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(DesktopPlatformTest, OpenUrlActionOpensTheLink) {
    EXPECT_EQ(app.callNativeFunction("{\"action\":\"open_url\",\"url\":\"https://example.org/rate\"}", nullptr), "");
    EXPECT_EQ(launched, (std::vector<Argv>{{"xdg-open", "https://example.org/rate"}}));
}

void runTaskStages(int count) {
    for (int i = 0; i < count; ++i) {
        zen::FrameQueue::instance().runPending();
    }
}

TEST_F(DesktopPlatformTest, LoginIsAnsweredOnALaterFrame) {
    RecordingSocial menu;
    app.callNativeFunction("{\"action\":\"login_fb\"}", &menu);
    runTaskStages(DesktopPlatform::kAnswerDelayFrames - 1);
    EXPECT_TRUE(menu.calls.empty());
    runTaskStages(1);
    EXPECT_EQ(menu.calls, (std::vector<std::string>{std::string("socialSuccessed(") +
                                                    DesktopPlatform::kLoginMessage + ",,0)"}));
}

TEST_F(DesktopPlatformTest, FriendsScoresHaveTheShapeThePanelReads) {
    RecordingSocial panel;
    app.callNativeFunction("{\"action\":\"fb_leaderboard\",\"fbappid\":\"123\"}", &panel);
    runTaskStages(DesktopPlatform::kAnswerDelayFrames);
    ASSERT_EQ(panel.calls.size(), 1u);
    // Read by the panel's own reader: every element a row with a name.
    std::string error;
    const auto rows = readFriendsAnswer(DesktopPlatform::kFriendsScores, &error);
    ASSERT_TRUE(rows) << error;
    ASSERT_GT(rows->size(), 0u);
    for (const FriendScore& row : *rows) {
        EXPECT_FALSE(row.name.empty());
        EXPECT_GT(row.score, 0);
    }
    EXPECT_EQ(panel.calls[0], std::string("socialSuccessed(") + DesktopPlatform::kFriendsScores + ",,0)");
}

TEST_F(DesktopPlatformTest, OtherActionsAreLoggedByNameOnly) {
    zen::LogCapture log;
    EXPECT_EQ(app.callNativeFunction(
                  "{\"action\":\"show_chartboost\",\"appid\":\"0123\",\"appsignature\":\"SIGNATURE-SECRET\"}",
                  nullptr),
              "");
    EXPECT_EQ(app.callNativeFunction("not json", nullptr), "");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("show_chartboost"));
    EXPECT_FALSE(log.contains("SIGNATURE-SECRET"));
    EXPECT_TRUE(zen::FrameQueue::instance().empty());
}

}  // namespace
