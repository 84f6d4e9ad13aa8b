// The builders' sending side: what reaches the platform channel, which
// delegate waits for the answer, and how immediate answers are read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/bridge_application.h"
#include "bridge/platform_channel.h"
#include "engine/base/log.h"
#include "game/kit/QEL_Function.h"
#include "tests/bridge/bridge_test_support.h"

namespace {

class RecordingChannel : public bridge::PlatformChannel {
public:
    std::optional<bridge::CallValue> call(const bridge::PlatformCall& call,
                                          std::span<const bridge::CallArg> args) override {
        if (call.method != "callNativeFunction") return std::nullopt;
        sent.push_back(std::get<std::string>(args[0]));
        return bridge::CallValue{bridge::NullableText{answer}};
    }
    std::vector<std::string> sent;
    std::string answer;
};

class Social final : public SocialDelegate {
public:
    void socialSuccessed(std::string message, int) override { heard.push_back("ok:" + message); }
    void socialFailed(std::string message, int) override { heard.push_back("fail:" + message); }
    std::vector<std::string> heard;
};

class Standard final : public StandardDelegate {
public:
    void standardSuccessed(std::string first, std::string, int code) override {
        heard.push_back("ok:" + first + ":" + std::to_string(code));
    }
    void standardFailed(std::string first, std::string, int) override { heard.push_back("fail:" + first); }
    std::vector<std::string> heard;
};

class QelActions : public ::testing::Test {
protected:
    bridge_test::TestApplication app;
    RecordingChannel channel;
    bridge::ScopedPlatformChannel scoped{&channel};
};

}  // namespace

TEST_F(QelActions, BuildersSendTheirMessage) {
    QEL_Function::submitAchievement("X");
    QEL_Function::vibrate(3);
    QEL_Function::submitLeaderboard("L", 120);
    QEL_Function::showAchievement();
    QEL_Function::tbmTakeTurn("ignored");
    QEL_Function::showChartBoost("I", "S");
    EXPECT_EQ(channel.sent, (std::vector<std::string>{
                                R"({"action":"submit_achievement","acv_id":"X"})",
                                R"({"action":"vibrate","second":3})",
                                R"({"action":"submit_leaderboard","leaderboard_id":"L","score":120})",
                                R"({"action":"show_achievement"})",
                                R"({"action":"show_chartboost","appid":"I","appsignature":"S"})",
                            }));
    channel.sent.clear();
    QEL_Function::inviteFacebookFriends("Beat me");
    ASSERT_EQ(channel.sent.size(), 1u);
    EXPECT_EQ(channel.sent[0].rfind(R"({"action":"fb_invite","message":"Beat me","appname":")", 0), 0u);
}

TEST_F(QelActions, DelegateWaitsUntilABuilderWithoutOneEmptiesTheSlot) {
    Social social;
    QEL_Function::loginFacebook(&social);
    EXPECT_EQ(channel.sent.back(), R"({"action":"login_fb"})");
    app.standardCallbackResponse(1, "welcome", "x");
    app.standardCallbackResponse(0, "denied", "x");
    EXPECT_EQ(social.heard, (std::vector<std::string>{"ok:welcome", "fail:denied"}));

    QEL_Function::rate();
    app.standardCallbackResponse(1, "late", "x");
    EXPECT_EQ(social.heard.size(), 2u);

    Standard standard;
    QEL_Function::getFacebookLeaderboard("123", &standard);
    app.standardCallbackResponse(2, "[]", "x");
    EXPECT_EQ(standard.heard, (std::vector<std::string>{"ok:[]:2"}));
}

TEST_F(QelActions, ImmediateAnswersAreRead) {
    struct Case {
        const char* answer;
        bool exists;
        int count;
        long space;
    };
    const Case cases[] = {
        {"true", true, 0, 0},   {"TRUE", false, 0, 0},
        {"true ", false, 0, 0}, {"1", false, 1, 1},
        {"", false, 0, 0},      {" 42abc", false, 42, 42},
        {"-7", false, -7, -7},  {"99999999999", false, 2147483647, 99999999999L},
    };
    for (const auto& c : cases) {
        channel.answer = c.answer;
        EXPECT_EQ(QEL_Function::isFileExist("f"), c.exists) << c.answer;
        EXPECT_EQ(QEL_Function::isPackageAvailable("p"), c.exists) << c.answer;
        EXPECT_EQ(QEL_Function::getFileCount("d"), c.count) << c.answer;
        EXPECT_EQ(QEL_Function::getAvailableDiskSpace(), c.space) << c.answer;
        EXPECT_EQ(QEL_Function::getDistanceBetween(0, 0, 1, 1), c.space) << c.answer;
        EXPECT_EQ(QEL_Function::readFile("f"), c.answer);
        EXPECT_EQ(QEL_Function::getWritableExternalPath(), c.answer);
    }
}

TEST_F(QelActions, LogLinesComeBeforeTheMessage) {
    zen::LogCapture log;
    QEL_Function::submitFacebookScore(5);
    QEL_Function::sendEmail("S", "B");
    QEL_Function::playBackgroundMusic();
    QEL_Function::downloadFile("P", "F", nullptr);
    QEL_Function::readFile("F");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "submitFacebookScore",
                               R"(sendEmail json : {"action":"send_email","subject":"S","body":"B"})",
                               "playBackgroundMusic",
                               "downloadFile : P F",
                               "readFile : F",
                           }));
}

TEST(QelActionsWithoutPlatform, DefaultsWhenNothingAnswers) {
    bridge_test::TestApplication app;
    EXPECT_FALSE(QEL_Function::isFileExist("f"));
    EXPECT_EQ(QEL_Function::getFileCount("d"), 0);
    EXPECT_EQ(QEL_Function::readFile("f"), "");
}
