#pragma once
// A running screen of the kit with the scripted platform behind the bridge:
// taps go through the headless host, and every message that reaches the
// platform side is written down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/base/frame_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"
#include "game/kit/QEL_ParentLayer.h"
#include "platform/scripted_platform.h"
#include "tests/bridge/bridge_test_support.h"
#include "tests/platform/native_messages.h"

namespace buttons_test {

// The screen hears clicks and notes how many bridge calls had been made by
// then, so a test can tell whether a click came before or after a message.
class Screen : public QEL_ParentLayer, public QEL_ClickSpriteDelegate {
public:
    explicit Screen(const platform::ScriptedPlatform& side) : side_(side) {}
    void clickSpriteClicked(QEL_ClickSprite* sprite) override {
        clicks.push_back(sprite);
        callsAtClick.push_back(side_.calls().size());
    }
    std::vector<QEL_ClickSprite*> clicks;
    std::vector<std::size_t> callsAtClick;

private:
    const platform::ScriptedPlatform& side_;
};

inline void clearLinks() {
    QEL_ApplicationVariable& v = *QEL_ApplicationVariable::getInstance();
    for (std::string* s : {&v.appName, &v.appDescription, &v.shareUrl, &v.rateUsUrl, &v.pictureUrl,
                           &v.facebookPageUrl, &v.twitterPageUrl, &v.moreGamesUrl, &v.googlePlayUrl,
                           &v.twitterHashtag, &v.chartboostAppId, &v.chartboostAppSignature}) {
        s->clear();
    }
    v.otherApps.clear();
}

class ButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        zen::FrameQueue::instance().clear();
        clearLinks();
        zen::setResourceRoot(ZINTREL_RESOURCES_OUT);
        zen::SpriteFrameCache::instance().addSpriteFramesWithFile("texture_zintrel.plist");
        auto scene = zen::make<zen::Scene>();
        screen = zen::autoreleased<Screen>(side);
        scene->addChild(screen);
        zen::Director::instance().runWithScene(scene.get());
        host.frames(1);
    }
    void TearDown() override {
        zen::Director::instance().reset();
        zen::FrameQueue::instance().clear();
        zen::SpriteFrameCache::instance().clear();
        zen::setResourceRoot("");
        clearLinks();
    }

    // The messages handed to callNativeFunction, in order.
    std::vector<std::string> sent() const { return platform_test::nativeMessages(side); }

    // A tap on the point, then the 0.2 s press animation.
    void press(zen::Vec2 at) {
        host.tap(at);
        host.frames(6);
    }

    zen::HeadlessHost host;
    platform::ScriptedPlatform side;
    bridge::InProcessChannel channel{side};
    bridge::ScopedPlatformChannel installed{&channel};
    bridge_test::TestApplication app;
    Screen* screen = nullptr;
};

}  // namespace buttons_test
