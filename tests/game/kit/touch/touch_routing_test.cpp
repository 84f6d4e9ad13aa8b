#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"
#include "game/kit/QEL_ParentLayer.h"

namespace {

class Screen : public QEL_ParentLayer, public QEL_ClickSpriteDelegate {
public:
    void clickSpriteClicked(QEL_ClickSprite* sprite) override {
        clicks.push_back(sprite);
        frames.push_back(zen::Director::instance().frameCount());
    }
    QEL_ClickSprite* button(zen::Vec2 at, zen::Size size = {100, 50}) {
        QEL_ClickSprite* s = QEL_ClickSprite::create();
        s->setContentSize(size);
        s->setPosition(at);
        s->delegate = this;
        addClickedSprite(s);
        return s;
    }
    std::vector<QEL_ClickSprite*> clicks;
    std::vector<std::uint64_t> frames;
};

class TouchRouting : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = zen::make<zen::Scene>();
        screen = zen::autoreleased<Screen>();
        scene->addChild(screen);
        zen::Director::instance().runWithScene(scene.get());
        host.frames(1);
    }
    // A touch that goes down at `from` and up at `to`, then 0.2 s more.
    void drag(zen::Vec2 from, zen::Vec2 to) {
        host.down(1, from);
        host.frames(1);
        host.move(1, to);
        host.frames(1);
        host.up(1, to);
        host.frames(7);
    }
    zen::HeadlessHost host;
    Screen* screen = nullptr;
};

TEST_F(TouchRouting, ClickArrivesAfterThePressAnimation) {
    QEL_ClickSprite* b = screen->button({200, 200});
    host.down(1, {200, 200});
    host.frames(1);
    host.up(1, {210, 205});
    host.frames(1);
    const auto upFrame = zen::Director::instance().frameCount();
    EXPECT_TRUE(b->isTouchAnimating);
    host.frames(5);
    EXPECT_TRUE(screen->clicks.empty());
    host.frames(1);  // 0.1 s grow + 0.1 s shrink = 6 frames after the up
    ASSERT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(screen->clicks[0], b);
    // Inside a frame the counter still shows the frames completed before it.
    EXPECT_EQ(screen->frames[0], upFrame + 5);
    EXPECT_FALSE(b->isTouchAnimating);
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
}

TEST_F(TouchRouting, NearestAnchorWinsAndTiesGoToTheFirstRegistered) {
    QEL_ClickSprite* a = screen->button({200, 200});
    QEL_ClickSprite* b = screen->button({240, 200});
    drag({235, 200}, {235, 200});
    ASSERT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(screen->clicks[0], b);
    screen->clicks.clear();
    drag({220, 200}, {220, 200});  // equally far from both
    ASSERT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(screen->clicks[0], a);
}

TEST_F(TouchRouting, TouchMustBeginAndEndOnTheSameSprite) {
    QEL_ClickSprite* a = screen->button({200, 200});
    screen->button({500, 200});
    drag({10, 10}, {200, 200});    // began outside
    drag({500, 200}, {200, 200});  // began on another button
    EXPECT_TRUE(screen->clicks.empty());
    drag({200, 200}, {600, 400});  // wandered off but came back? no: ends outside
    EXPECT_TRUE(screen->clicks.empty());
    host.down(1, {200, 200});
    host.frames(1);
    host.move(1, {700, 400});
    host.frames(1);
    host.up(1, {205, 200});
    host.frames(7);
    ASSERT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(screen->clicks[0], a);
}

TEST_F(TouchRouting, SecondTapDuringThePressIsIgnored) {
    screen->button({200, 200});
    host.tap({200, 200});
    host.tap({200, 200});
    host.frames(10);
    EXPECT_EQ(screen->clicks.size(), 1u);
}

TEST_F(TouchRouting, HiddenLayerAndHiddenSpriteAreNotClicked) {
    QEL_ClickSprite* a = screen->button({200, 200});
    a->setVisible(false);
    drag({200, 200}, {200, 200});
    EXPECT_TRUE(screen->clicks.empty());
    a->setVisible(true);
    screen->setVisible(false);
    drag({200, 200}, {200, 200});
    EXPECT_TRUE(screen->clicks.empty());
    screen->setVisible(true);
    drag({200, 200}, {200, 200});
    EXPECT_EQ(screen->clicks.size(), 1u);
}

TEST_F(TouchRouting, SpriteInsideAScaledPanelIsHitInItsOwnSpace) {
    zen::Node* panel = zen::autoreleased<zen::Node>();
    panel->setPosition({400, 240});
    panel->setScale(2.0f);
    screen->addChild(panel);
    QEL_ClickSprite* s = QEL_ClickSprite::create();
    s->setContentSize({40, 20});
    s->setPosition({0, 0});  // centred on the panel: 80 × 40 on screen
    s->delegate = screen;
    panel->addChild(s);
    screen->addClickedSprite(s, false);

    drag({435, 255}, {435, 255});  // inside only because of the panel's scale
    ASSERT_EQ(screen->clicks.size(), 1u);
    screen->clicks.clear();
    drag({445, 240}, {445, 240});
    EXPECT_TRUE(screen->clicks.empty());
}

TEST_F(TouchRouting, UnregisteredSpriteStaysButIsNotClickable) {
    QEL_ClickSprite* a = screen->button({200, 200});
    screen->removeClickedSprite(a, false);
    EXPECT_EQ(a->parent(), screen);
    drag({200, 200}, {200, 200});
    EXPECT_TRUE(screen->clicks.empty());
}

TEST_F(TouchRouting, HoverPulseStartsInsideAndStopsOutside) {
    QEL_ClickSprite* a = screen->button({200, 200});
    a->hoverEffectEnabled = true;
    host.down(1, {200, 200});
    host.frames(1);
    host.move(1, {201, 200});
    host.frames(1);
    EXPECT_TRUE(a->isHoverAnimating);
    host.frames(5);  // the fade-in from full opacity holds 255, then the fade-out shows
    EXPECT_LT(a->opacity(), 255);
    host.move(1, {600, 400});
    host.frames(1);
    EXPECT_FALSE(a->isHoverAnimating);
    EXPECT_EQ(a->opacity(), 255);
    host.up(1, {600, 400});
    host.frames(1);
}

}  // namespace
