#include "engine/scene/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/actions.h"
#include "scene_fixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// Records its updates into a shared log and runs an optional hook.
struct Ticker : Node {
    Ticker(std::string label, std::vector<std::string>* journal) : label_(std::move(label)), log_(journal) {}
    void update(float dt) override {
        log_->push_back(label_);
        total += dt;
        // Called after the label is logged, so a ticker that unschedules or removes itself here
        // still leaves an entry for this frame.
        if (onUpdate) onUpdate();
    }
    std::string label_;
    std::vector<std::string>* log_;
    std::function<void()> onUpdate;
    float total = 0.0f;
};

class SchedulerTest : public SceneTest {
protected:
    // Schedules at once, so the order of add() calls is the order of updates.
    Ticker* add(const char* label) {
        auto* t = autoreleased<Ticker>(label, &journal);
        scene->addChild(t);
        t->scheduleUpdate();
        return t;
    }
    std::string take() {
        std::string s;
        for (const auto& e : journal) s += e;
        journal.clear();
        return s;
    }
    std::vector<std::string> journal;
};

TEST_F(SchedulerTest, UpdatesRunInOrderOfScheduling) {
    Ticker* c = add("c");
    add("a");
    c->scheduleUpdate();  // already scheduled: keeps its place
    add("b");
    step();
    EXPECT_EQ(take(), "cab");
    // One frame's worth of time: the second scheduleUpdate() did not make the ticker run twice.
    EXPECT_FLOAT_EQ(c->total, testing::kDt);
}

TEST_F(SchedulerTest, UnscheduleDuringTheLoopTakesEffectAtOnce) {
    Ticker* a = add("a");
    Ticker* b = add("b");
    add("c");
    // a comes before b, so b is taken out of the loop ahead of its turn in the same frame.
    a->onUpdate = [b] { b->unscheduleUpdate(); };
    step();
    EXPECT_EQ(take(), "ac");
    a->onUpdate = nullptr;
    b->scheduleUpdate();  // goes to the end now
    step();
    EXPECT_EQ(take(), "acb");
}

// Frame 1 logs a and then b, and frame 2 only b: "abb". b must not be skipped when the entry
// before it disappears during the loop.
TEST_F(SchedulerTest, SelfUnscheduleAndRemovalInsideUpdate) {
    Ticker* a = add("a");
    add("b");
    a->onUpdate = [a] {
        a->unscheduleUpdate();
        a->removeFromParent();  // the last reference after the pool drain
    };
    step(2);
    EXPECT_EQ(take(), "abb");
}

TEST_F(SchedulerTest, NodeScheduledDuringTheLoopStartsNextFrame) {
    Ticker* a = add("a");
    auto* late = autoreleased<Ticker>("late", &journal);
    scene->addChild(late);
    a->onUpdate = [&] {
        late->scheduleUpdate();
        // Drops the hook, leaving a with a plain update in the second frame.
        a->onUpdate = nullptr;
    };
    step();
    EXPECT_EQ(take(), "a");
    step();
    EXPECT_EQ(take(), "alate");
}

TEST_F(SchedulerTest, PauseStopsUpdatesAndActionsUntilResume) {
    Ticker* a = add("a");
    // 30 units in 1 s is one unit per frame. Three frames give x = 3, the five paused frames add
    // nothing, and one more after resume() gives 4, so the paused time is not caught up.
    a->runAction(MoveBy::create(1.0f, {30, 0}));
    step(3);
    take();
    a->pause();
    step(5);
    EXPECT_EQ(take(), "");
    EXPECT_NEAR(a->position().x, 3.0f, 1e-3f);
    a->resume();
    step();
    EXPECT_EQ(take(), "a");
    EXPECT_NEAR(a->position().x, 4.0f, 1e-3f);
}

// The schedule is remembered outside the running scene but lies dormant until the node joins it.
TEST_F(SchedulerTest, NodesOutsideTheRunningSceneDoNotUpdate) {
    auto* loose = autoreleased<Ticker>("x", &journal);
    // Without this reference the first step would destroy the ticker, since it has no parent yet.
    Ref<Ticker> keep(loose);
    loose->scheduleUpdate();
    step();
    EXPECT_EQ(take(), "");
    scene->addChild(loose);
    step();
    EXPECT_EQ(take(), "x");
    // Without cleanup the schedule survives the removal; CleanupDropsUpdatesAndCallbacks shows the
    // other case.
    loose->removeFromParent(/*cleanup=*/false);
    step();
    EXPECT_EQ(take(), "");
    EXPECT_TRUE(loose->isUpdateScheduled());
}

TEST_F(SchedulerTest, TimedCallbacksHonourDelayIntervalAndCount) {
    Node* n = autoreleased<Node>();
    scene->addChild(n);
    std::vector<int> frames;
    // First call after 0.1 s (frame 3), then every 0.2 s (6 frames), 3 calls.
    n->schedule(
        "tick", [&](float) { frames.push_back(frame()); }, 0.2f, 3, 0.1f);
    step(30);
    EXPECT_EQ(frames, (std::vector<int>{3, 9, 15}));
    EXPECT_FALSE(n->isScheduled("tick"));
}

TEST_F(SchedulerTest, TimedCallbackCanUnscheduleAndRescheduleItself) {
    Node* n = autoreleased<Node>();
    scene->addChild(n);
    int calls = 0;
    n->schedule("a", [&](float) {
        ++calls;
        n->unschedule("a");
        n->scheduleOnce(
            "b", [&](float) { calls += 10; }, 0.0f);
    });
    step(3);
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(n->isScheduled("a"));
    EXPECT_FALSE(n->isScheduled("b"));
}

// No frame runs after the removal, so the pool still keeps the ticker alive for the checks.
TEST_F(SchedulerTest, CleanupDropsUpdatesAndCallbacks) {
    Ticker* a = add("a");
    int calls = 0;
    a->schedule("t", [&](float) { ++calls; });
    a->removeFromParent(/*cleanup=*/true);
    EXPECT_FALSE(a->isUpdateScheduled());
    EXPECT_FALSE(a->isScheduled("t"));
    EXPECT_EQ(director().scheduler().updateCount(), 0u);
}

}  // namespace
}  // namespace zen
