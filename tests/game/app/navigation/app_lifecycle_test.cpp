#include "game/app/AppDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"

namespace {

using Op = zen::AudioEvent::Op;

TEST(AppLifecycle, LaunchConfiguresTheDisplay) {
    zen::HeadlessHost host;
    AppDelegate app;
    AppDelegate::setSeedOverride(3);
    ASSERT_TRUE(host.launch(app));
    const zen::Director& d = zen::Director::instance();
    EXPECT_EQ(d.winSize(), zen::Size(800, 480));
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 30.0);
    EXPECT_FALSE(d.depthTest());
    ASSERT_NE(d.runningScene(), nullptr);
    AppDelegate::setSeedOverride(std::nullopt);
}

TEST(AppLifecycle, SameSeedSameSequence) {
    zen::HeadlessHost host;
    AppDelegate app;
    AppDelegate::setSeedOverride(1234);
    host.launch(app);
    const long a = lrand48();
    zen::Director::instance().reset();
    host.launch(app);
    EXPECT_EQ(lrand48(), a);
    AppDelegate::setSeedOverride(std::nullopt);
}

TEST(AppLifecycle, BackgroundFreezesFramesAndMusic) {
    zen::HeadlessHost host;
    AppDelegate app;
    host.launch(app);
    zen::audio().playMusic("sfx/mp3/main.mp3", true);
    host.frames(2);
    const auto before = zen::Director::instance().frameCount();

    app.applicationDidEnterBackground();
    EXPECT_EQ(host.frames(10), 0);
    EXPECT_EQ(zen::Director::instance().frameCount(), before);
    EXPECT_FALSE(host.audio().isMusicPlaying());
    EXPECT_EQ(host.audio().events().back().op, Op::PauseMusic);

    app.applicationWillEnterForeground();
    EXPECT_EQ(host.frames(3), 3);
    EXPECT_TRUE(host.audio().isMusicPlaying());
    EXPECT_EQ(host.audio().events().back().op, Op::ResumeMusic);
}

TEST(AppLifecycle, ForegroundStartsNoMusicThatWasNeverPlaying) {
    zen::HeadlessHost host;
    AppDelegate app;
    host.launch(app);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(host.audio().isMusicPlaying());
}

}  // namespace
