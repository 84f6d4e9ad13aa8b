// The desktop platform: which links reach the browser and how, and the later
// answers to the login and the friends' scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bridge/in_process_channel.h"
#include "engine/base/frame_queue.h"
#include "game/social/friends_answer.h"
#include "platform/desktop_platform.h"
#include "tests/bridge/bridge_test_support.h"

namespace {

using bridge_test::RecordingSocial;
using bridge_test::TestApplication;
using platform::DesktopPlatform;
using Argv = std::vector<std::string>;

// Gives a DesktopPlatform callbacks that record program starts and opened views, then reaches it
// through the installed channel and TestApplication. The members are built in declaration order:
// the lists come before the platform whose lambdas use them, and the platform before the channel
// that refers to it. Keep that order.
class DesktopPlatformTest : public ::testing::Test {
protected:
    // The frame queue is one instance shared by the whole process, so it is emptied on both sides
    // of a test; an answer still waiting could otherwise run against a receiver that no longer
    // exists.
    void SetUp() override { zen::FrameQueue::instance().clear(); }
    void TearDown() override { zen::FrameQueue::instance().clear(); }

    std::vector<Argv> launched;
    std::vector<std::string> startable{"xdg-open"};  // programs the launcher can start
    std::function<void(int)> lastEnded;
    std::vector<std::string> shown;  // what the views were asked to show
    DesktopPlatform platform{
        [this](const Argv& argv, std::function<void(int)> ended) {
            // Added before the check below, so the list holds attempts, including those the
            // launcher refuses.
            launched.push_back(argv);
            if (std::find(startable.begin(), startable.end(), argv.at(0)) == startable.end()) return false;
            // Kept so a test can play the program's exit by calling it with a code.
            lastEnded = std::move(ended);
            return true;
        },
        DesktopPlatform::Views{[this](const std::string& m) { shown.push_back("notice " + m); },
                               [this] { shown.push_back("leaderboard"); },
                               [this] { shown.push_back("achievements"); },
                               [] { return std::string("https://example.org/store"); }}};
    bridge::InProcessChannel channel{platform};
    bridge::ScopedPlatformChannel installed{&channel};
    TestApplication app;
};

// A link needs an http or https scheme, in either letter case, to be opened; one with a line break
// is refused even though it starts with https. An accepted link stays a single argv element, so
// $(reboot) in it is plain text.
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
    EXPECT_EQ(
        app.callNativeFunction("{\"action\":\"open_url\",\"url\":\"https://example.org/rate\"}", nullptr),
        "");
    EXPECT_EQ(launched, (std::vector<Argv>{{"xdg-open", "https://example.org/rate"}}));
}

// The share buttons' messages open the sites' public share pages, the text
// percent-encoded into the address.
TEST_F(DesktopPlatformTest, SharesAndTheInvitationOpenThePublicSharePages) {
    // In the text a space becomes %20, "!" %21 and "#" %23; a raw "#" would begin the fragment and
    // cut the text short. The name, caption, desc and picture_url of the first message do not
    // appear in its page address. The invitation carries no link, so its page uses the store
    // address that the fixture's last view callback returns.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"action":"share_facebook","message":"My Score is 338! #Zintrel","name":"Z","caption":"c","desc":"d",)"
         R"("url":"https://example.org/store","picture_url":"https://example.org/i.png"})",
         "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2Fstore"
         "&quote=My%20Score%20is%20338%21%20%23Zintrel"},
        {R"({"action":"share_twitter","message":"My Score is 338! #Zintrel. https://example.org/store"})",
         "https://twitter.com/intent/tweet?text=My%20Score%20is%20338%21%20%23Zintrel.%20"
         "https%3A%2F%2Fexample.org%2Fstore"},
        {R"({"action":"fb_invite","message":"I beat 12 scores. Can you ?","appname":"Zintrel"})",
         "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2Fstore"
         "&quote=I%20beat%2012%20scores.%20Can%20you%20%3F"},
    };
    for (const auto& [message, page] : cases) {
        SCOPED_TRACE(message);
        launched.clear();
        EXPECT_EQ(app.callNativeFunction(message, nullptr), "");
        EXPECT_EQ(launched, (std::vector<Argv>{{"xdg-open", page}}));
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(DesktopPlatformTest, NoBrowserIsSaidOnScreenAndOnStderr) {
    // xdg-open is refused now, so the platform works down its list: three attempts, the third of
    // which starts. One success is enough to keep the notice off the screen.
    startable = {"sensible-browser"};  // the last one tried
    app.openUrl("https://example.org/a");
    EXPECT_EQ(launched.size(), 3u);
    EXPECT_TRUE(shown.empty());

    startable.clear();
    launched.clear();
    ::testing::internal::CaptureStderr();
    app.openUrl("https://example.org/b");
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> tried;
    for (const Argv& argv : launched) tried.push_back(argv.at(0));
    EXPECT_EQ(tried, DesktopPlatform::browsers());
    EXPECT_EQ(shown, std::vector<std::string>{std::string("notice ") + DesktopPlatform::kNoBrowserNotice});
    EXPECT_NE(err.find("no web browser could be started for https://example.org/b"), std::string::npos)
        << err;

    // Started, but it gave up: xdg-open ends with an error when it finds no browser.
    startable = {"xdg-open"};
    shown.clear();
    app.openUrl("https://example.org/c");
    ASSERT_TRUE(lastEnded);
    ::testing::internal::CaptureStderr();
    lastEnded(3);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("xdg-open ended with code 3"), std::string::npos);
    // The launch itself succeeded, so this one notice comes from the exit code alone.
    EXPECT_EQ(shown.size(), 1u);
    lastEnded(0);  // a browser that opened and was closed says nothing
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DesktopPlatformTest, LeaderboardAndAchievementButtonsShowLocalViews) {
    // The leaderboard view callback takes no argument, so the id in the message does not reach it.
    app.callNativeFunction(R"({"action":"show_leaderboard","leaderboard_id":"CgkI"})", nullptr);
    app.callNativeFunction(R"({"action":"show_achievement"})", nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"leaderboard", "achievements"}));
    EXPECT_TRUE(launched.empty());
}

// Each runPending call plays one frame's turn of the queue. An answer due after kAnswerDelayFrames
// turns needs as many calls: with a delay of 3, two calls would stay silent and the third would
// deliver.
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
    const auto rows = readFriendsAnswer(DesktopPlatform::kFriendsScores);
    ASSERT_TRUE(rows) << rows.error();
    // An empty list would let the loop below pass without checking a row.
    ASSERT_GT(rows->size(), 0u);
    for (const FriendScore& row : *rows) {
        EXPECT_FALSE(row.name.empty());
        EXPECT_GT(row.score, 0);
    }
    // Ties the two halves together: the text parsed above is the very text the panel receives.
    EXPECT_EQ(panel.calls[0], std::string("socialSuccessed(") + DesktopPlatform::kFriendsScores + ",,0)");
}

// Both calls return an empty string and add one log line each, even the one that is not JSON. The
// log may hold the action's name but not its arguments, and no later answer may be queued.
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
