#include "engine/scene/touch_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "scene_fixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// Writes "<name>:<phase>:<ids>" for every set it receives.
struct Recorder : Layer {
    Recorder(const char* name, std::vector<std::string>* journal) : name_(name), log_(journal) {
        setTouchEnabled(true);
    }
    void record(const char* phase, const std::vector<Touch*>& touches) {
        std::string s = std::string(name_) + ":" + phase + ":";
        for (const Touch* t : touches) {
            s += std::to_string(t->id());
            if (places)
                s += "(" + std::to_string(static_cast<int>(t->location().x)) + "," +
                     std::to_string(static_cast<int>(t->location().y)) + ")";
        }
        log_->push_back(s);
        if (onEvent) onEvent();
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override {
        record("moved", t);
        lastMoved = t.empty() ? Vec2{} : t.front()->location();
        lastPrevious = t.empty() ? Vec2{} : t.front()->previousLocation();
    }
    void onTouchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { record("cancelled", t); }
    void onBackKey() override { log_->push_back(std::string(name_) + ":back"); }
    bool takesBackKeyAlone() const override { return alone; }

    const char* name_;
    bool alone = false;
    bool places = false;  // also writes each touch's location
    std::vector<std::string>* log_;
    std::function<void()> onEvent;
    Vec2 lastMoved, lastPrevious;
};

class TouchTest : public SceneTest {
protected:
    // A null parent means the running scene. Siblings are visited by z and then by order of
    // adding.
    Recorder* layer(const char* name, Node* parent = nullptr, int z = 0) {
        auto* r = autoreleased<Recorder>(name, &journal);
        (parent ? parent : scene)->addChild(r, z);
        return r;
    }
    TouchDispatcher& input() { return director().touchDispatcher(); }
    // Leaves the journal empty, so the next check starts afresh.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

TEST_F(TouchTest, EveryEnabledLayerGetsEachEventInTreeOrder) {
    Recorder* a = layer("a");
    layer("c", nullptr, 1);
    layer("b", a);  // a's child: visited right after a
    layer("off")->setTouchEnabled(false);

    input().touchBegan(2, {10, 10});
    input().touchBegan(1, {700, 10});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:began:2", "b:began:2", "c:began:2", "a:began:1",
                                                "b:began:1", "c:began:1"}));

    input().touchMoved(1, {710, 20});
    input().touchMoved(2, {15, 10});
    input().touchMoved(1, {720, 30});  // same finger again: once, at its latest place
    input().touchEnded(2, {15, 12});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:moved:12", "b:moved:12", "c:moved:12", "a:ended:2",
                                                "b:ended:2", "c:ended:2"}));
    EXPECT_EQ(a->lastMoved, (Vec2{720, 30}));
    EXPECT_EQ(a->lastPrevious, (Vec2{710, 20}));

    step();  // no input, no calls
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(input().activeTouchCount(), 1u);
}

// What one frame's input gives, in the order it happened: a began or an end
// is an event of its own, at the touch's place then; the moves between two
// of them go out together.
TEST_F(TouchTest, OneFramesInputReachesTheLayersInTheOrderItHappened) {
    struct Input {
        char phase;  // d(own), m(ove), u(p), c(ancel)
        int id;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Input> before;  // delivered in a frame of its own first
        std::vector<Input> frame;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"down, moves and up of one finger",
         {},
         {{'d', 4, {1, 1}}, {'m', 4, {2, 2}}, {'m', 4, {3, 3}}, {'u', 4, {4, 4}}},
         {"a:began:4(1,1)", "a:moved:4(3,3)", "a:ended:4(4,4)"}},
        {"two downs keep their order",
         {},
         {{'d', 2, {700, 10}}, {'d', 1, {100, 10}}},
         {"a:began:2(700,10)", "a:began:1(100,10)"}},
        {"a flick beside a landing thumb",
         {},
         {{'d', 1, {118, 273}}, {'m', 1, {118, 200}}, {'d', 2, {682, 160}}, {'m', 1, {118, 120}}},
         {"a:began:1(118,273)", "a:moved:1(118,200)", "a:began:2(682,160)", "a:moved:1(118,120)"}},
        {"moves of two fingers, then one lifts",
         {{'d', 1, {10, 10}}, {'d', 2, {20, 20}}},
         {{'m', 2, {21, 21}}, {'m', 1, {11, 11}}, {'m', 2, {22, 22}}, {'u', 2, {23, 23}}, {'m', 1, {12, 12}}},
         {"a:moved:2(22,22)1(11,11)", "a:ended:2(23,23)", "a:moved:1(12,12)"}},
        {"down and cancel",
         {},
         {{'d', 5, {3, 3}}, {'c', 5, {3, 3}}},
         {"a:began:5(3,3)", "a:cancelled:5(3,3)"}},
        {"a second down of a finger already down",
         {{'d', 6, {1, 1}}},
         {{'d', 6, {9, 9}}},
         {"a:cancelled:6(1,1)", "a:began:6(9,9)"}},
    };
    Recorder* a = layer("a");
    a->places = true;
    const auto push = [this](const Input& in) {
        switch (in.phase) {
            case 'd':
                input().touchBegan(in.id, in.at);
                break;
            case 'm':
                input().touchMoved(in.id, in.at);
                break;
            case 'u':
                input().touchEnded(in.id, in.at);
                break;
            default:
                input().touchCancelled(in.id, in.at);
                break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Input& in : c.before) push(in);
        step();
        take();
        for (const Input& in : c.frame) push(in);
        step();
        EXPECT_EQ(take(), c.expected);
        input().reset();
    }
}

TEST_F(TouchTest, ALayerAddedByOneEventGetsTheNext) {
    Recorder* a = layer("a");
    Recorder* added = nullptr;
    a->onEvent = [&] {
        if (!added) added = layer("added");
    };
    input().touchBegan(1, {1, 1});
    input().touchEnded(1, {1, 1});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:began:1", "a:ended:1", "added:ended:1"}));
}

// A finger that never went down has no touch to move or end, so nothing is delivered.
TEST_F(TouchTest, UnknownFingersAreIgnored) {
    layer("a");
    input().touchMoved(9, {1, 1});
    input().touchEnded(9, {1, 1});
    step();
    EXPECT_TRUE(take().empty());
}

// The first layer's handler changes layers whose turn is still to come in the same set. Neither
// may be called any more, so the dispatcher has to look at their state at the moment of delivery.
TEST_F(TouchTest, AHandlerMayDisableOrRemoveALaterLayer) {
    Recorder* a = layer("a");
    Recorder* b = layer("b");
    Recorder* c = layer("c");
    a->onEvent = [b, c] {
        b->setTouchEnabled(false);
        c->removeFromParent();
    };
    input().touchBegan(0, {1, 1});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:began:0"}));
}

// "plain" listens to touches but not to the back key, which is enabled separately, so it stays out
// of the list.
TEST_F(TouchTest, BackKeyReachesEveryEnabledLayerOncePerPress) {
    Recorder* a = layer("a");
    Recorder* b = layer("b");
    layer("plain");
    layer("nested", b)->setBackKeyEnabled(true);
    a->setBackKeyEnabled(true);
    b->setBackKeyEnabled(true);
    input().backKeyPressed();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:back", "b:back", "nested:back"}));
    input().backKeyPressed();
    input().backKeyPressed();
    step();
    // Two presses times three layers: presses in one frame are not merged as moves are.
    EXPECT_EQ(take().size(), 6u);
}

// screen is the parent of the other two, and popup, at z 2000, lies above panel at z 1000. One
// layer that asks for the key alone silences the rest, its parent included.
TEST_F(TouchTest, ALayerThatTakesTheBackKeyAloneGetsItWithoutTheOthers) {
    Recorder* screen = layer("screen");
    Recorder* panel = layer("panel", screen, 1000);
    Recorder* popup = layer("popup", screen, 2000);
    for (Recorder* r : {screen, panel, popup}) r->setBackKeyEnabled(true);
    panel->alone = true;
    input().backKeyPressed();
    step();
    EXPECT_EQ(take(), std::vector<std::string>{"panel:back"});

    popup->alone = true;  // the topmost of two
    input().backKeyPressed();
    step();
    EXPECT_EQ(take(), std::vector<std::string>{"popup:back"});

    popup->setBackKeyEnabled(false);  // not listening: it cannot take it
    // With no enabled layer asking for the key alone, the press goes to all that listen, in tree
    // order.
    panel->alone = false;
    input().backKeyPressed();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"screen:back", "panel:back"}));
}

// Claims touches that begin at x 400 or less. It logs a claim only when it accepts, so a refused
// touch leaves no entry.
struct Grabber : TouchClaimer {
    bool claimTouch(Touch* t) override {
        if (t->location().x > 400) return false;
        log.push_back("claim:" + std::to_string(t->id()));
        return true;
    }
    void claimedTouchMoved(Touch* t) override { log.push_back("moved:" + std::to_string(t->id())); }
    void claimedTouchEnded(Touch* t) override { log.push_back("ended:" + std::to_string(t->id())); }
    std::vector<std::string> log;
};

// The claim is decided when the finger goes down. From then on finger 1 is reported to the grabber
// and finger 2 to the layer, with no overlap.
TEST_F(TouchTest, ClaimedTouchesGoOnlyToTheirClaimer) {
    layer("a");
    Grabber grabber;
    input().addClaimer(&grabber);
    input().touchBegan(1, {100, 10});  // claimed
    input().touchBegan(2, {600, 10});  // not
    step();
    input().touchMoved(1, {110, 10});
    input().touchMoved(2, {610, 10});
    input().touchEnded(1, {110, 10});
    input().touchEnded(2, {610, 10});
    step();
    EXPECT_EQ(grabber.log, (std::vector<std::string>{"claim:1", "moved:1", "ended:1"}));
    EXPECT_EQ(take(), (std::vector<std::string>{"a:began:2", "a:moved:2", "a:ended:2"}));

    // A claimer that leaves takes its touches' rest with it.
    input().touchBegan(3, {100, 10});
    step();
    // Touch 3 was already claimed, so its end goes neither to the departed claimer nor to the
    // layer. The dispatcher was given the address of a local, which also has to be taken back
    // before the test returns.
    input().removeClaimer(&grabber);
    input().touchEnded(3, {100, 10});
    step();
    EXPECT_EQ(grabber.log.back(), "claim:3");
    EXPECT_TRUE(take().empty());
}

// Stopping the animation delays input but does not discard it: the touch is delivered by the first
// frame after the restart.
TEST_F(TouchTest, InputWaitsWhileAnimationIsStopped) {
    layer("a");
    director().stopAnimation();
    input().touchBegan(0, {1, 1});
    step();
    EXPECT_TRUE(take().empty());
    director().startAnimation();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:began:0"}));
}

}  // namespace
}  // namespace zen
