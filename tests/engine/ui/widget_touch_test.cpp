// Hit-testing, the touch group's claims and the button's phases, driven
// through the touch dispatcher one frame at a time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "engine/ui/touch_group.h"
#include "ui_fixture.h"

namespace zen::ui {
namespace {

using testing::UiTest;

TEST_F(UiTest, HitTestingFollowsTheParentsTransform) {
    // 100×40 button at (10, 20) inside a parent moved to (200, 100), scaled
    // 2× and turned 90° clockwise about its origin: local (x, y) lands at
    // world (200 + 2y, 100 - 2x).
    Widget* parent = autoreleased<Widget>();
    parent->setPosition(200, 100);
    parent->setScale(2.0f);
    parent->setRotation(90.0f);
    Button* b = Button::create("btn.png");
    b->setPosition(10, 20);
    parent->addChild(b);
    scene->addChild(parent);

    struct Case {
        Vec2 world;
        bool hit;
    };
    const Case cases[] = {
        {{200 + 2 * 40, 100 - 2 * 60}, true},    // local (60, 40): the middle
        {{200 + 2 * 21, 100 - 2 * 11}, true},    // just inside the bottom-left corner
        {{200 + 2 * 59, 100 - 2 * 109}, true},   // just inside the top-right corner
        {{200 + 2 * 19, 100 - 2 * 60}, false},   // below
        {{200 + 2 * 61, 100 - 2 * 60}, false},   // above
        {{200 + 2 * 40, 100 - 2 * 111}, false},  // right of it
        {{60, 40}, false},                       // where it would be untransformed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.world.x) + "," + ::testing::PrintToString(c.world.y));
        EXPECT_EQ(b->hitTest(c.world), c.hit);
    }
    parent->setVisible(false);
    EXPECT_FALSE(b->hitTest({280, -20})) << "a hidden ancestor hides the widget from touches";
}

// A plain layer under the group that writes down every set it gets.
struct Recorder : Layer {
    Recorder() { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    // Adds one entry for each touch in the set, phase and id together, such as "began2", so one
    // comparison checks phases, ids and their order.
    void note(const char* phase, const std::vector<Touch*>& t) {
        for (const Touch* touch : t) seen.push_back(std::string(phase) + std::to_string(touch->id()));
    }
    std::vector<std::string> seen;
};

// The group is added above the recording layer, so it is offered each touch first. Tests then
// compare two records: what the button's listener was told and what got through to the layer.
class TouchGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        layer = autoreleased<Recorder>();
        scene->addChild(layer);
        group = TouchGroup::create();
        scene->addChild(group, 1);
        button = Button::create("btn.png");
        button->setPosition(100, 100);  // covers (100..200, 100..140)
        // The listener also checks that the widget reported to it is the button itself.
        button->addTouchEventListener([this](Widget* sender, TouchEventType type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        group->addWidget(button);
        host.frames(1);
    }
    void frame() { host.frames(1); }

    Recorder* layer = nullptr;
    TouchGroup* group = nullptr;
    Button* button = nullptr;
    std::vector<TouchEventType> events;
};

using E = TouchEventType;

TEST_F(TouchGroupTest, TouchesOnItsWidgetsNeverReachTheLayerUnderIt) {
    host.down(1, {150, 120});
    frame();
    host.move(1, {400, 400});
    frame();
    host.up(1, {400, 400});
    frame();
    EXPECT_TRUE(layer->seen.empty());
    // The claim is settled where the touch begins. After sliding off, the button still gets its
    // move, and the lift outside arrives as Cancelled, not Ended.
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Moved, E::Cancelled}));

    // Begins elsewhere and slides over the button: the layer's to the end.
    host.down(2, {50, 50});
    frame();
    host.move(2, {150, 120});
    frame();
    host.up(2, {150, 120});
    frame();
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began2", "moved2", "ended2"}));
    // Still the three events of the first touch: sliding onto the button later does not bring it
    // into a touch that began elsewhere.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TouchGroupTest, WidgetsThatTakeNoTouchesLetThemThrough) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // group and the button as arguments instead.
        void (*change)(TouchGroup*, Button*);
    };
    const Case cases[] = {
        {"touch disabled", [](TouchGroup*, Button* b) { b->setTouchEnabled(false); }},
        {"button hidden", [](TouchGroup*, Button* b) { b->setVisible(false); }},
        {"group hidden", [](TouchGroup* g, Button*) { g->setVisible(false); }},
        {"group off the scene", [](TouchGroup* g, Button*) { g->removeFromParent(); }},
    };
    // The last case takes the group out of the scene, which would otherwise drop it while the loop
    // still has to use it and put it back.
    Ref<TouchGroup> keep(group);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.change(group, button);
        // The layer's record is emptied for each case, while the button's events are never
        // cleared, so they must stay empty through all four taps.
        layer->seen.clear();
        host.tap({150, 120});
        // The host numbers its taps from 1000, so the case at index 2 expects "began1002" and
        // "ended1002". This holds only while each case taps exactly once and nothing taps before
        // the loop.
        EXPECT_EQ(layer->seen, (std::vector<std::string>{"began" + std::to_string(1000 + (&c - cases)),
                                                         "ended" + std::to_string(1000 + (&c - cases))}));
        EXPECT_TRUE(events.empty());
        // Undoes whatever the case changed, without asking which one it was. Only adding the group
        // needs a test, as it may still have its parent.
        if (!group->parent()) scene->addChild(group, 1);
        group->setVisible(true);
        button->setVisible(true);
        button->setTouchEnabled(true);
    }
}

TEST_F(TouchGroupTest, TheTopmostWidgetUnderTheFingerTakesTheTouch) {
    // The first button covers x 100..200 and this one 150..250. At x = 180 both are under the
    // finger and the one added later wins; at x = 120 there is only the first.
    Button* over = Button::create("btn.png");
    over->setPosition(150, 100);  // overlaps the right half of the first one
    std::vector<E> overEvents;
    over->addTouchEventListener([&](Widget*, TouchEventType type) { overEvents.push_back(type); });
    group->addWidget(over);
    host.tap({180, 120});
    EXPECT_EQ(overEvents, (std::vector<E>{E::Began, E::Ended}));
    EXPECT_TRUE(events.empty());
    host.tap({120, 120});
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended}));
}

TEST_F(TouchGroupTest, ButtonPhasesAndHighlight) {
    // The lifting point is kept apart from the moves, because a finger can lift at a place it
    // never reported moving to.
    struct Case {
        const char* label;
        std::vector<Vec2> moves;
        Vec2 liftAt;
        bool cancel;
        std::vector<E> expected;
    };
    // What decides between Ended and Cancelled is where the finger lifts, not where it has been:
    // going out and coming back still counts as a tap. A cancelled touch gives Cancelled even over
    // the button.
    const Case cases[] = {
        {"tap", {}, {150, 120}, false, {E::Began, E::Ended}},
        {"moves inside",
         {{160, 125}, {190, 130}},
         {190, 130},
         false,
         {E::Began, E::Moved, E::Moved, E::Ended}},
        {"out and back",
         {{300, 300}, {150, 120}},
         {150, 120},
         false,
         {E::Began, E::Moved, E::Moved, E::Ended}},
        {"lifts outside", {{300, 300}}, {300, 300}, false, {E::Began, E::Moved, E::Cancelled}},
        {"lifts outside without moving", {}, {300, 300}, false, {E::Began, E::Cancelled}},
        {"cancelled", {}, {150, 120}, true, {E::Began, E::Cancelled}},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        events.clear();
        // A new id for each case, 11 to 16, so that no case can be mistaken for the continuation
        // of an earlier touch.
        ++id;
        host.down(id, {150, 120});
        frame();
        EXPECT_TRUE(button->isHighlighted());
        for (Vec2 m : c.moves) {
            host.move(id, m);
            frame();
            // The highlight follows the finger while it is down: it goes out at (300, 300) and
            // returns when the finger comes back to (150, 120).
            EXPECT_EQ(button->isHighlighted(), button->hitTest(m));
        }
        if (c.cancel)
            Director::instance().touchDispatcher().touchCancelled(id, c.liftAt);
        else
            host.up(id, c.liftAt);
        frame();
        // However the touch ends, the highlight must not remain.
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ(events, c.expected);
    }
    EXPECT_TRUE(layer->seen.empty());
}

TEST_F(TouchGroupTest, AListenerMayDropTheButtonAndTheGroup) {
    // A second call replaces the fixture's listener and does not add to it; otherwise each phase
    // would be recorded twice.
    button->addTouchEventListener([this](Widget*, TouchEventType type) {
        events.push_back(type);
        // Runs while the touch is still being delivered. No Ref is held here, so the removal can
        // release the group and its button in the middle of their own callback, and the delivery
        // must survive that.
        if (type == E::Ended) group->removeFromParent();
    });
    host.tap({150, 120});
    frame();
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended}));
    host.tap({150, 120});
    // The began and ended of the second tap only; the first was claimed by the group and left no
    // entry here.
    EXPECT_EQ(layer->seen.size(), 2u) << "a group off the scene claims nothing";
}

}  // namespace
}  // namespace zen::ui
