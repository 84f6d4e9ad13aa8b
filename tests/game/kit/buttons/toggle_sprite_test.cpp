// The toggle: which image it shows, what its delegate hears, and how the
// layer routes touches to it apart from the click sprites.

#include "game/kit/QEL_ToggleSprite.h"

#include <utility>

#include "engine/scene/actions.h"
#include "game/kit/QEL_ToggleSpriteDelegate.h"
#include "tests/game/kit/buttons/buttons_fixture.h"

namespace {

using buttons_test::ButtonsTest;

class Listener final : public QEL_ToggleSpriteDelegate {
public:
    void toggleSpriteValueChange(QEL_ToggleSprite* toggle, int index) override {
        heard.emplace_back(toggle, index);
    }
    std::vector<std::pair<QEL_ToggleSprite*, int>> heard;
};

class ToggleTest : public ButtonsTest {
protected:
    // A toggle of `images` 100 × 50 images centred at `at`, registered.
    QEL_ToggleSprite* toggle(zen::Vec2 at, int images = 2) {
        QEL_ToggleSprite* t = QEL_ToggleSprite::create();
        for (int i = 0; i < images; ++i) {
            QEL_ClickSprite* s = QEL_ClickSprite::create();
            s->setContentSize({100, 50});
            t->addChild(s);
        }
        t->setPosition(at);
        screen->addToggle(t);
        return t;
    }
    static std::vector<bool> shown(const QEL_ToggleSprite* t) {
        std::vector<bool> out;
        for (const auto& s : t->getSprites()) out.push_back(s->isVisible());
        return out;
    }
};

TEST_F(ToggleTest, CyclesAndReportsEachSwitchOnTheTouchEndFrame) {
    Listener listener;
    QEL_ToggleSprite* t = toggle({200, 200});
    t->delegate = &listener;
    EXPECT_EQ(shown(t), (std::vector<bool>{true, false}));

    host.down(1, {210, 210});
    host.frames(1);
    EXPECT_TRUE(listener.heard.empty());
    host.up(1, {210, 210});
    host.frames(1);  // no press animation: the switch is on this frame
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], std::make_pair(t, 1));
    EXPECT_EQ(t->getActiveIndex(), 1);
    EXPECT_EQ(shown(t), (std::vector<bool>{false, true}));
    EXPECT_EQ(t->getActiveSprite(), t->getSprites()[1].get());

    host.tap({210, 210});
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].second, 0);
    EXPECT_EQ(shown(t), (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, IgnoresWhereTheTouchBeganButNotWhereItEnds) {
    Listener listener;
    QEL_ToggleSprite* t = toggle({200, 200});
    t->delegate = &listener;
    host.down(1, {600, 400});
    host.frames(1);
    host.up(1, {200, 200});
    host.frames(1);
    EXPECT_EQ(listener.heard.size(), 1u);
    host.tap({600, 400});
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(t->getActiveIndex(), 1);
}

TEST_F(ToggleTest, HiddenToggleOrLayerDoesNotSwitch) {
    Listener listener;
    QEL_ToggleSprite* t = toggle({200, 200});
    t->delegate = &listener;
    t->setVisible(false);
    host.tap({200, 200});
    t->setVisible(true);
    screen->setVisible(false);
    host.tap({200, 200});
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(t->getActiveIndex(), 0);
}

TEST_F(ToggleTest, OutOfRangeIndexChangesNothing) {
    QEL_ToggleSprite* t = toggle({200, 200}, 3);
    t->setActiveIndex(2);
    for (int bad : {3, 5, -1}) {
        t->setActiveIndex(bad);
        EXPECT_EQ(t->getActiveIndex(), 2) << bad;
        EXPECT_EQ(shown(t), (std::vector<bool>{false, false, true})) << bad;
    }
    host.tap({200, 200});  // wraps from the last image, without a delegate
    EXPECT_EQ(t->getActiveIndex(), 0);
}

// Toggles are not part of the nearest-sprite choice: every toggle under the
// finger switches, and a click sprite there is still clicked.
TEST_F(ToggleTest, OverlappingTogglesAllSwitchAndTheClickSpriteStillClicks) {
    QEL_ToggleSprite* a = toggle({200, 200});
    QEL_ToggleSprite* b = toggle({220, 200});
    QEL_ClickSprite* button = QEL_ClickSprite::create();
    button->setContentSize({100, 50});
    button->setPosition({210, 200});
    button->delegate = screen;
    screen->addClickedSprite(button);
    press({250, 220});
    EXPECT_EQ(a->getActiveIndex(), 1);
    EXPECT_EQ(b->getActiveIndex(), 1);
    ASSERT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(screen->clicks[0], button);
}

TEST_F(ToggleTest, OpacityAndActionsGoToTheShownImage) {
    QEL_ToggleSprite* t = toggle({200, 200});
    t->setActiveIndex(1);
    t->setOpacity(100);
    EXPECT_EQ(t->getSprites()[1]->opacity(), 100);
    EXPECT_EQ(t->getSprites()[0]->opacity(), 255);
    EXPECT_EQ(t->opacity(), 255);
    t->runAction(zen::FadeOut::create(0.1f));
    EXPECT_EQ(t->getSprites()[1]->numberOfRunningActions(), 1u);
    EXPECT_EQ(t->numberOfRunningActions(), 0u);
}

// A switch may take the player to another screen: the layer outlives the
// delegate's call even when the scene lets go of it.
TEST_F(ToggleTest, DelegateMayReplaceTheScene) {
    struct Leaver final : QEL_ToggleSpriteDelegate {
        void toggleSpriteValueChange(QEL_ToggleSprite*, int) override {
            zen::Director::instance().runningScene()->removeAllChildren(true);
        }
    } leaver;
    toggle({200, 200})->delegate = &leaver;
    host.tap({200, 200});
    EXPECT_TRUE(zen::Director::instance().runningScene()->children().empty());
}

}  // namespace
