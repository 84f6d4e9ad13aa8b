// The launch's service settings: the ad request after the first screen
// exists, the link and account settings in place for every later screen,
// and the ad signature kept out of every log line.

#include "game/app/LaunchServiceSettings.h"

#include <build_settings.h>
#include <gtest/gtest.h>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/AppDelegate.h"
#include "game/kit/QEL_ApplicationVariable.h"
#include "game/social/MOR_Variable.h"
#include "platform/scripted_platform.h"
#include "tests/game/app/screen_printing.h"
#include "tests/platform/native_messages.h"

namespace {

namespace b = zintrel::build;
using Texts = std::vector<std::string>;

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        zen::FrameQueue::instance().clear();
        AppDelegate::setSeedOverride(5);
        clearSettings();
    }
    void TearDown() override {
        AppDelegate::setSeedOverride(std::nullopt);
        zen::FrameQueue::instance().clear();
        clearSettings();
    }
    static void clearSettings() {
        QEL_ApplicationVariable& v = *QEL_ApplicationVariable::getInstance();
        for (std::string* s : {&v.moreGamesUrl, &v.googlePlayUrl, &v.twitterPageUrl, &v.facebookPageUrl,
                               &v.chartboostAppId, &v.chartboostAppSignature}) {
            s->clear();
        }
        MOR_Variable::getInstance()->facebookAppId.clear();
    }
    Texts sent() const { return platform_test::nativeMessages(side); }

    zen::HeadlessHost host;
    platform::ScriptedPlatform side;
    bridge::InProcessChannel channel{side};
    bridge::ScopedPlatformChannel installed{&channel};
    AppDelegate app;
};

TEST_F(Launch, RequestsTheAdAfterTheSplashAndFillsTheSettingsFromTheBuild) {
    std::optional<Screen> screenAtAdRequest;
    side.setListener([&](const platform::PlatformCallRecord&) { screenAtAdRequest = screenOnShow(); });
    ASSERT_TRUE(host.launch(app));

    EXPECT_EQ(sent(), (Texts{R"({"action":"show_ads","adunit":")" + std::string(b::kAdUnitId) + "\"}"}));
    EXPECT_EQ(side.calls().size(), 1u);
    EXPECT_EQ(screenAtAdRequest, Screen::Splash);

    const QEL_ApplicationVariable& v = *QEL_ApplicationVariable::getInstance();
    EXPECT_EQ(v.moreGamesUrl, b::kMoreGamesUrl);
    EXPECT_EQ(v.googlePlayUrl, b::kGooglePlayUrl);
    EXPECT_EQ(v.twitterPageUrl, b::kTwitterPageUrl);
    EXPECT_EQ(v.facebookPageUrl, b::kFacebookPageUrl);
    EXPECT_EQ(v.chartboostAppId, b::kAdAppId);
    EXPECT_EQ(v.chartboostAppSignature, b::adAppSignature());
    EXPECT_EQ(v.getDownloadUrl(), b::kGooglePlayUrl);
    EXPECT_EQ(MOR_Variable::getInstance()->facebookAppId, b::kFacebookAppId);
    // The fields the game does not fill stay empty.
    EXPECT_TRUE(v.rateUsUrl.empty());
    EXPECT_TRUE(v.appName.empty());
}

TEST_F(Launch, EveryLaunchSetsTheSettingsAgain) {
    host.launch(app);
    QEL_ApplicationVariable::getInstance()->moreGamesUrl = "stale";
    MOR_Variable::getInstance()->facebookAppId = "stale";
    zen::Director::instance().reset();
    host.launch(app);
    EXPECT_EQ(QEL_ApplicationVariable::getInstance()->moreGamesUrl, b::kMoreGamesUrl);
    EXPECT_EQ(MOR_Variable::getInstance()->facebookAppId, b::kFacebookAppId);
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(Launch, EmptyValuesStillStartAndSendEmptyTexts) {
    LaunchServiceSettings empty;
    applyLaunchServiceSettings(empty);
    EXPECT_EQ(sent(), (Texts{R"({"action":"show_ads","adunit":""})"}));
    EXPECT_TRUE(QEL_ApplicationVariable::getInstance()->moreGamesUrl.empty());
}

// With a signature set (a stand-in, and this build's when it has one),
// neither a log line nor a bridge call of the launch carries it.
TEST_F(Launch, TheSignatureNeverReachesALogLineOrTheBridge) {
    const std::string standIn = "0123456789abcdef0123456789abcdef01234567";
    LaunchServiceSettings settings = LaunchServiceSettings::fromBuild();
    settings.adAppSignature = standIn;
    zen::LogCapture log;
    host.launch(app);
    applyLaunchServiceSettings(settings);
    EXPECT_EQ(QEL_ApplicationVariable::getInstance()->chartboostAppSignature, standIn);

    std::vector<std::string> secrets = {standIn};
    if (!b::adAppSignature().empty()) secrets.push_back(b::adAppSignature());
    for (const std::string& secret : secrets) {
        EXPECT_FALSE(log.contains(secret));
        for (const auto& call : side.calls()) {
            for (const bridge::CallArg& arg : call.args) {
                const auto* text = std::get_if<std::string>(&arg);
                EXPECT_FALSE(text && text->find(secret) != std::string::npos) << call.method;
            }
        }
    }
}

}  // namespace
