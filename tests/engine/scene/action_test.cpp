#include "engine/scene/actions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/engine_random.h"
#include "engine/scene/node.h"
#include "scene_fixture.h"

namespace zen {
namespace {

using testing::SceneTest;

class ActionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        node = autoreleased<Node>();
        scene->addChild(node);
    }
    // Steps until `fired` is set; returns the frame it was set in, or -1.
    int frameWhen(const bool& fired, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            const int f = frame();
            step();
            if (fired) return f;
        }
        return -1;
    }
    CallFunc* mark(bool& fired) {
        return CallFunc::create([&fired] { fired = true; });
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, ActionRunBeforeAFrameFirstAdvancesInThatFrame) {
    bool fired = false;
    node->runAction(Sequence::create(DelayTime::create(0.001f), mark(fired)));
    EXPECT_EQ(frameWhen(fired), 1);
}

TEST_F(ActionTest, ActionRunDuringFrameNFirstAdvancesInFrameN1) {
    // Started from an action callback (frame 1) and from an update-phase
    // timer (frame 1): a 0.001 s delay ends in frame 2 either way.
    bool fromAction = false, fromTimer = false;
    // Both are started while frame 1 is being stepped: the callback runs in that step, and the
    // timer's zero delay ends in it.
    node->runAction(CallFunc::create(
        [&] { node->runAction(Sequence::create(DelayTime::create(0.001f), mark(fromAction))); }));
    node->scheduleOnce(
        "t", [&](float) { node->runAction(Sequence::create(DelayTime::create(0.001f), mark(fromTimer))); },
        0.0f);
    step();
    EXPECT_FALSE(fromAction);
    EXPECT_FALSE(fromTimer);
    step();
    EXPECT_TRUE(fromAction);
    EXPECT_TRUE(fromTimer);
}

// Run during a frame, then moved into the node's first place when stopping
// the one before it closes the gap at once: it still waits for the next frame.
TEST_F(ActionTest, AnActionMovedUpWhenTheOneBeforeItStopsStillWaitsForTheNextFrame) {
    Action* first = node->runAction(MoveBy::create(1.0f, {30, 0}));
    step(3);
    node->scheduleOnce(
        "swap",
        [&](float) {
            node->runAction(MoveBy::create(1.0f, {0, 30}));
            node->stopAction(first);
        },
        0.0f);
    step();
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->position().y, 0.0f);
    step();
    EXPECT_GT(node->position().y, 0.0f);
}

// `frames` is the total length in frames: 0.3 s + 0.4 s = 0.7 s gives 21.
struct SequenceCase {
    float first, second;
    int frames;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.first << " s + " << c.second << " s";
}

class SequenceTiming : public ActionTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTiming, CallBackFiresInTheFrameTheTimeRunsOut) {
    const SequenceCase& c = GetParam();
    bool fired = false;
    node->runAction(
        Sequence::create(DelayTime::create(c.first), MoveBy::create(c.second, {10, 0}), mark(fired)));
    EXPECT_EQ(frameWhen(fired), c.frames);
    EXPECT_FLOAT_EQ(node->position().x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, SequenceTiming,
                         ::testing::Values(SequenceCase{0.1f, 0.1f, 6}, SequenceCase{0.3f, 0.4f, 21},
                                           SequenceCase{0.2f, 0.0f, 6}, SequenceCase{0.5f, 0.5f, 30},
                                           // Leftover carries: 0.05 + 0.05 is 3 frames, not 4.
                                           SequenceCase{0.05f, 0.05f, 3}),
                         [](const ::testing::TestParamInfo<SequenceCase>& param) {
                             // Two cases last 6 frames, so the index is added: test names in a
                             // suite must be unique.
                             return std::to_string(param.param.frames) + "_frames_" +
                                    std::to_string(param.index);
                         });

TEST_F(ActionTest, IntervalActionsInterpolateFromTheirStartValues) {
    node->setPosition(10, 10);
    node->setOpacity(0);
    node->runAction(Spawn::create(MoveTo::create(0.1f, {40, 70}), ScaleTo::create(0.1f, 2.0f, 4.0f),
                                  FadeIn::create(0.2f)));
    // One frame of three: x goes to 10 + 30/3 = 20, y to 10 + 60/3 = 30, the scales to 1 + 1/3 and
    // 1 + 3/3.
    step();
    EXPECT_NEAR(node->position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(node->position().y, 30.0f, 1e-3f);
    EXPECT_NEAR(node->scaleX(), 4.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(node->scaleY(), 2.0f, 1e-4f);
    EXPECT_EQ(node->opacity(), 43);  // 255 / 6, rounded
    step(2);
    EXPECT_EQ(node->position(), (Vec2{40, 70}));
    EXPECT_EQ(node->scaleY(), 4.0f);
    // The move and the scale are over, but the spawn lasts as long as its longest part, the fade,
    // so it still counts as running.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step(3);
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatAndRepeatForeverCycleWithoutDrift) {
    int cycles = 0, forever = 0;
    auto count = [](int& n) { return CallFunc::create([&n] { ++n; }); };
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), count(cycles)), 4));
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f), count(forever))));
    // A cycle of 0.1 s is 3 frames, so the fourth ends in frame 12; one frame earlier there are
    // three.
    step(11);
    EXPECT_EQ(cycles, 3);
    step();
    EXPECT_EQ(cycles, 4);
    step(300 - 12);
    EXPECT_EQ(cycles, 4);
    EXPECT_EQ(forever, 50);  // 10 s of 0.2 s cycles, exactly
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, NodesStepInOrderOfTheirFirstActionAndActionsInOrderOfRunning) {
    std::string journal;
    auto note = [&journal](char c) {
        return RepeatForever::create(CallFunc::create([&journal, c] { journal += c; }));
    };
    Node* other = autoreleased<Node>();
    scene->addChild(other);
    Action* a = node->runAction(note('a'));
    other->runAction(note('b'));
    node->runAction(note('c'));
    step();
    EXPECT_EQ(journal, "acb");
    // The node keeps its place when its first action goes and another comes.
    node->stopAction(a);
    node->runAction(note('d'));
    journal.clear();
    step(2);
    EXPECT_EQ(journal, "cdbcdb");
}

TEST_F(ActionTest, BackOutEasingOvershootsAndLands) {
    EXPECT_FLOAT_EQ(EaseBackOut::curve(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseBackOut::curve(1.0f), 1.0f);
    node->runAction(EaseBackOut::create(MoveTo::create(0.3f, {100, 0})));
    // Nine frames cover the 0.3 s. The peak lies somewhere in between, so the highest x of all
    // frames is kept.
    float highest = 0.0f;
    for (int i = 0; i < 9; ++i) {
        step();
        highest = std::max(highest, node->position().x);
    }
    EXPECT_GT(highest, 105.0f);
    EXPECT_FLOAT_EQ(node->position().x, 100.0f);
}

TEST_F(ActionTest, StopAllActionsFromInsideACallbackIsImmediate) {
    bool after = false;
    // `movesAtStop` starts at -1 so that the last check fails if the stopping callback did not
    // run.
    int moves = 0, movesAtStop = -1;
    node->runAction(
        RepeatForever::create(Sequence::create(CallFunc::create([&] { ++moves; }), DelayTime::create(0.1f))));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         movesAtStop = moves;
                                     }),
                                     mark(after)));
    step(3);
    // The rest of the stopping sequence never runs, and nothing runs later.
    EXPECT_FALSE(after);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    step(10);
    EXPECT_FALSE(after);
    EXPECT_EQ(moves, movesAtStop);
}

TEST_F(ActionTest, RemovingTheNodeInsideItsOwnCallbackIsSafe) {
    bool later = false;
    Node* other = autoreleased<Node>();
    scene->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(0.1f), mark(later)));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::createWithNode([](Node* self) {
                                         self->removeFromParent();  // cleanup stops this very action
                                     })));
    node = nullptr;
    step(3);
    EXPECT_EQ(scene->childCount(), 1u);
    EXPECT_TRUE(later);
}

TEST_F(ActionTest, StopActionAndTags) {
    // The reference keeps the move alive after it is stopped, so that it can be run again below.
    Ref<Action> move(node->runAction(MoveBy::create(1.0f, {30, 0})));
    Action* tagged = node->runAction(RepeatForever::create(DelayTime::create(0.1f)));
    tagged->setTag(5);
    EXPECT_EQ(node->getActionByTag(5), tagged);
    step();
    node->stopAction(move.get());
    node->stopActionByTag(5);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    step();
    // One second for 30 units is 1 a frame, so x stays at 1 after the stop. Run again, the move
    // starts from there and reaches 2.
    EXPECT_NEAR(node->position().x, 1.0f, 1e-4f);
    // A stopped action may be run again.
    node->runAction(move.get());
    step();
    EXPECT_NEAR(node->position().x, 2.0f, 1e-4f);
}

TEST_F(ActionTest, Shaky3DFillsTheGridReproduciblyAndDropsItAtTheEnd) {
    auto run = [&](bool shakeZ) {
        engineRandom().reseed(42);
        node->runAction(Shaky3D::create(0.1f, 5, 5, 20, shakeZ));
        step();
        const GridState* g = node->grid();
        EXPECT_NE(g, nullptr);
        // Copied, because the grid is gone by the end of the action and the offsets are compared
        // across runs afterwards.
        std::vector<GridOffset> offsets = g->offsets;
        EXPECT_EQ(g->columns, 5);
        // 5 by 5 cells have 6 by 6 corners.
        EXPECT_EQ(offsets.size(), 36u);
        bool moved = false, zMoved = false;
        for (const GridOffset& o : offsets) {
            EXPECT_LE(std::abs(o.x), 20.0f);
            EXPECT_LE(std::abs(o.y), 20.0f);
            moved = moved || o.x != 0.0f;
            zMoved = zMoved || o.z != 0.0f;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(zMoved, shakeZ);
        step(2);
        EXPECT_EQ(node->grid(), nullptr);
        return offsets;
    };
    const auto first = run(true);
    const auto again = run(true);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].z, again[i].z);
    }
    run(false);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
    Ref<Node> loose(autoreleased<Node>());
    loose->runAction(MoveBy::create(0.1f, {30, 0}));
    step(5);
    EXPECT_EQ(loose->position().x, 0.0f);
    scene->addChild(loose.get());
    step();
    EXPECT_NEAR(loose->position().x, 10.0f, 1e-3f);
    // Taken out without cleanup it freezes, and resumes when back.
    loose->removeFromParent(false);
    step(3);
    EXPECT_NEAR(loose->position().x, 10.0f, 1e-3f);
    scene->addChild(loose.get());
    step();
    EXPECT_NEAR(loose->position().x, 20.0f, 1e-3f);
}

TEST_F(ActionTest, ANodePausedByAnEarlierNodesCallbackSkipsThatFrame) {
    Node* later = autoreleased<Node>();
    scene->addChild(later);
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { later->pause(); })));
    later->runAction(MoveBy::create(1.0f, {30, 0}));
    step(2);
    EXPECT_NEAR(later->position().x, 1.0f, 1e-3f);
    later->resume();
    step();
    EXPECT_NEAR(later->position().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace zen
