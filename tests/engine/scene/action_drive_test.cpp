// The manager steps the engine's own leaf actions from its records most
// frames and through the objects in the others; a subclass of a leaf is
// always stepped through its objects. Twin nodes, one running engine leaves
// and one running traced subclasses of them, must agree bit for bit.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/node.h"
#include "scene_fixture.h"

namespace zen {
namespace {

using testing::SceneTest;

int tracedUpdates = 0;

// Same behaviour, another type: stepped through its objects.
template <class Leaf>
struct Traced : Leaf {
    template <class... Args>
    explicit Traced(Args... args) : Leaf(args...) {}
    void update(float t) override {
        ++tracedUpdates;
        Leaf::update(t);
    }
};

// Builds either kind of leaf.
struct Leaves {
    bool traced;
    template <class Leaf, class... Args>
    FiniteTimeAction* make(Args... args) const {
        if (traced) return autoreleased<Traced<Leaf>>(args...);
        return Leaf::create(args...);
    }
    FiniteTimeAction* moveTo(float d, Vec2 p) const { return make<MoveTo>(d, p); }
    FiniteTimeAction* moveBy(float d, Vec2 p) const { return make<MoveBy>(d, p); }
    FiniteTimeAction* scaleTo(float d, float sx, float sy) const { return make<ScaleTo>(d, sx, sy); }
    FiniteTimeAction* fadeTo(float d, std::uint8_t o) const { return make<FadeTo>(d, o); }
    FiniteTimeAction* fadeIn(float d) const { return make<FadeIn>(d); }
    FiniteTimeAction* fadeOut(float d) const { return make<FadeOut>(d); }
    FiniteTimeAction* delay(float d) const { return make<DelayTime>(d); }
};

struct Built {
    Action* top;
    ActionInterval* probe;  // its elapsed() is compared
};

struct TwinCase {
    const char* name;
    std::function<Built(const Leaves&)> build;
};

void PrintTo(const TwinCase& c, std::ostream* os) {
    *os << c.name;
}

class TwinTest : public SceneTest, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(TwinTest, EngineLeavesStepLikeTheirObjects) {
    Node* fast = autoreleased<Node>();
    Node* traced = autoreleased<Node>();
    for (Node* n : {fast, traced}) {
        n->setPosition(5, 7);
        n->setOpacity(200);
        scene->addChild(n);
    }
    const Built a = GetParam().build(Leaves{false});
    const Built b = GetParam().build(Leaves{true});
    // Kept past the end of the actions.
    const Ref<ActionInterval> keepA(a.probe), keepB(b.probe);
    fast->runAction(a.top);
    traced->runAction(b.top);
    // Uneven frame times, so that leftovers and rounding differ from leg to leg.
    const float dts[] = {1.0f / 30, 1.0f / 60, 0.05f, 1.0f / 30, 0.0213f, 0.1f, 1.0f / 45};
    for (int frame = 0; frame < 150; ++frame) {
        const bool running = traced->numberOfRunningActions() > 0;
        tracedUpdates = 0;
        Director::instance().stepFrame(dts[frame % 7]);
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Every frame advances some leaf, and a subclass's update is never skipped.
        if (running) {
            ASSERT_GT(tracedUpdates, 0);
        }
        ASSERT_EQ(fast->position(), traced->position());
        ASSERT_EQ(fast->scaleX(), traced->scaleX());
        ASSERT_EQ(fast->scaleY(), traced->scaleY());
        ASSERT_EQ(fast->opacity(), traced->opacity());
        ASSERT_EQ(fast->numberOfRunningActions(), traced->numberOfRunningActions());
        // Not every frame: in between, the records must hand their times
        // back on their own before the objects step.
        if (frame % 5 == 0) {
            ASSERT_EQ(a.probe->elapsed(), b.probe->elapsed());
        }
    }
    // Stopped mid-way, the objects keep the time they had reached.
    fast->stopAllActions();
    traced->stopAllActions();
    EXPECT_EQ(a.probe->elapsed(), b.probe->elapsed());
}

Built alone(FiniteTimeAction* a) {
    return {a, static_cast<ActionInterval*>(a)};
}

INSTANTIATE_TEST_SUITE_P(
    Trees, TwinTest,
    ::testing::Values(
        TwinCase{"move",
                 [](const Leaves& l) {
                     return alone(l.moveTo(7.0f, {300, -40}));
                 }},
        TwinCase{"sequence_of_every_leaf",
                 [](const Leaves& l) {
                     return alone(Sequence::create({l.moveTo(0.3f, {40, 70}), l.scaleTo(0.25f, 2.0f, -1.5f),
                                                    l.fadeTo(0.4f, 30), l.delay(0.15f),
                                                    l.moveBy(0.35f, {-20, 11}), l.fadeIn(0.2f),
                                                    l.fadeOut(0.3f), l.delay(0.0f), l.moveTo(0.0f, {1, 2})}));
                 }},
        TwinCase{"forever",
                 [](const Leaves& l) {
                     auto* seq = Sequence::create(
                         {l.moveTo(0.5f, {123, 240}), l.scaleTo(0.5f, 1.5f, 1.5f), l.fadeTo(0.5f, 64)});
                     return Built{RepeatForever::create(seq), seq};
                 }},
        // Two levels above the leaf: beyond what a record carries.
        TwinCase{
            "repeat_of_sequence",
            [](const Leaves& l) {
                return alone(Repeat::create(Sequence::create({l.moveBy(0.2f, {10, 0}), l.delay(0.1f)}), 4));
            }},
        TwinCase{"sequence_with_calls",
                 [](const Leaves& l) {
                     auto* seq = Sequence::create({CallFunc::create([] {}), l.moveBy(0.3f, {3, 4}),
                                                   CallFunc::create([] {}), l.fadeOut(0.2f),
                                                   l.scaleTo(0.3f, 0.5f, 2.0f)});
                     return Built{Repeat::create(seq, 3), seq};
                 }}),
    [](const ::testing::TestParamInfo<TwinCase>& param) { return std::string(param.param.name); });

// A node class whose opacity setter takes the node out of the scene (and
// with it the scene's reference), then goes on using itself.
struct Fragile : Node {
    void setOpacity(std::uint8_t opacity) override {
        if (opacity < 150 && parent()) removeFromParent();
        Node::setOpacity(opacity);
    }
};

TEST_F(SceneTest, AFadeWhoseSetterRemovesTheNodeIsSafe) {
    auto* fragile = autoreleased<Fragile>();
    Node* witness = autoreleased<Node>();
    scene->addChild(fragile);
    scene->addChild(witness);
    fragile->runAction(FadeTo::create(1.0f, 0));
    witness->runAction(MoveBy::create(1.0f, {30, 0}));
    step(30);
    EXPECT_EQ(scene->childCount(), 1u);
    EXPECT_NEAR(witness->position().x, 30.0f, 1e-3f);
}

// Node classes that show opacity their own way, each keeping the last value
// its setter saw: directly, through a base, privately, and beside an
// overload. A fade must call each of them on every step.
struct Seeing : Node {
    void setOpacity(std::uint8_t opacity) override {
        seen = opacity;
        Node::setOpacity(opacity);
    }
    std::uint8_t seen = 255;
};
struct SeeingByBase : Seeing {};
struct SeeingPrivately : Node {
    std::uint8_t seen = 255;

private:
    void setOpacity(std::uint8_t opacity) override {
        seen = opacity;
        Node::setOpacity(opacity);
    }
};
struct SeeingBesideAnOverload : Node {
    void setOpacity(std::uint8_t opacity) override {
        seen = opacity;
        Node::setOpacity(opacity);
    }
    void setOpacity(float fraction) { setOpacity(static_cast<std::uint8_t>(fraction * 255.0f)); }
    std::uint8_t seen = 255;
};

TEST_F(SceneTest, FadesCallTheNodesOwnOpacitySetterEveryStep) {
    auto* direct = autoreleased<Seeing>();
    auto* byBase = autoreleased<SeeingByBase>();
    Ref<SeeingPrivately> privately = make<SeeingPrivately>();
    auto* beside = autoreleased<SeeingBesideAnOverload>();
    const std::vector<Node*> nodes{direct, byBase, privately.get(), beside};
    for (Node* n : nodes) {
        scene->addChild(n);
        n->runAction(
            RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 0), FadeTo::create(0.3f, 200))));
    }
    for (int frame = 0; frame < 40; ++frame) {
        step(1);
        EXPECT_EQ(direct->seen, direct->opacity()) << frame;
        EXPECT_EQ(byBase->seen, byBase->opacity()) << frame;
        EXPECT_EQ(privately->seen, privately->opacity()) << frame;
        EXPECT_EQ(beside->seen, beside->opacity()) << frame;
    }
    EXPECT_NE(direct->opacity(), 255);
}

// Neighbouring entries of the manager's list, of the same and of other leaf
// kinds, with a fade on a node that shows opacity its own way, a node paused
// for a while, and actions run in the middle of a frame (which wait for the
// next): the plain steps go in stretches of one kind, which must stop and
// start again at the right entries. The engine leaves' nodes come first, next
// to each other; their traced twins follow in the same order.
TEST_F(SceneTest, NeighbouringNodesOfMixedKindsStepLikeTheirObjects) {
    const std::vector<std::function<FiniteTimeAction*(const Leaves&)>> trees{
        [](const Leaves& l) {
            return l.moveTo(0.7f, {300, -40});
        },
        [](const Leaves& l) {
            return l.moveTo(0.4f, {-10, 60});
        },
        [](const Leaves& l) { return l.scaleTo(0.5f, 2.0f, 0.5f); },
        [](const Leaves& l) { return l.fadeTo(0.6f, 20); },
        [](const Leaves& l) { return l.fadeOut(0.8f); },  // on a node with its own setter
        [](const Leaves& l) { return l.fadeIn(0.3f); },
        [](const Leaves& l) {
            return l.moveBy(0.9f, {40, 12});
        },  // paused for a while
        [](const Leaves& l) { return l.delay(0.5f); },
        [](const Leaves& l) { return l.scaleTo(1.1f, 0.25f, 3.0f); },
        [](const Leaves& l) {
            return Sequence::create(
                {l.moveTo(0.3f, {7, 9}), l.fadeTo(0.2f, 90), l.scaleTo(0.25f, 1.5f, 1.5f)});
        },
        [](const Leaves& l) {
            return l.moveBy(1.2f, {-30, 5});
        },
    };
    constexpr std::size_t kOwnSetter = 4, kPaused = 6;
    std::vector<Node*> fast, traced;
    for (auto* nodes : {&fast, &traced})
        for (std::size_t i = 0; i < trees.size(); ++i) {
            Node* n = i == kOwnSetter ? autoreleased<Seeing>() : autoreleased<Node>();
            n->setPosition(static_cast<float>(i), 3);
            n->setOpacity(180);
            scene->addChild(n);
            nodes->push_back(n);
        }
    auto runAll = [&] {
        for (const Leaves leaves : {Leaves{false}, Leaves{true}})
            for (std::size_t i = 0; i < trees.size(); ++i)
                (leaves.traced ? traced : fast)[i]->runAction(
                    RepeatForever::create(Sequence::create(trees[i](leaves), trees[i](leaves))));
    };
    runAll();
    const float dts[] = {1.0f / 30, 1.0f / 60, 0.05f, 1.0f / 30, 0.0213f, 0.1f, 1.0f / 45};
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 20) {
            fast[kPaused]->pause();
            traced[kPaused]->pause();
        }
        if (frame == 45) {
            fast[kPaused]->resume();
            traced[kPaused]->resume();
        }
        // Run in the middle of the frame, before the action pass: every node
        // gets a second action, and the last pair its first, in new entries
        // that the pass reaches; all wait for the next frame.
        if (frame == 60) {
            scene->scheduleOnce(
                "more", [&](float) { runAll(); }, 0.0f);
            for (auto* nodes : {&fast, &traced}) {
                Node* late = autoreleased<Node>();
                scene->addChild(late);
                nodes->push_back(late);
            }
            scene->scheduleOnce(
                "late",
                [&](float) {
                    fast.back()->runAction(MoveBy::create(0.5f, {9, 9}));
                    traced.back()->runAction(autoreleased<Traced<MoveBy>>(0.5f, Vec2{9, 9}));
                },
                0.0f);
        }
        // Every node back to one action.
        if (frame == 90) {
            for (auto* nodes : {&fast, &traced})
                for (std::size_t i = 0; i < trees.size(); ++i) (*nodes)[i]->stopAllActions();
            runAll();
        }
        Director::instance().stepFrame(dts[frame % 7]);
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (std::size_t i = 0; i < fast.size(); ++i) {
            SCOPED_TRACE("node " + std::to_string(i));
            ASSERT_EQ(fast[i]->position(), traced[i]->position());
            ASSERT_EQ(fast[i]->scaleX(), traced[i]->scaleX());
            ASSERT_EQ(fast[i]->scaleY(), traced[i]->scaleY());
            ASSERT_EQ(fast[i]->opacity(), traced[i]->opacity());
            ASSERT_EQ(fast[i]->numberOfRunningActions(), traced[i]->numberOfRunningActions());
        }
        ASSERT_EQ(static_cast<Seeing*>(fast[kOwnSetter])->seen, fast[kOwnSetter]->opacity());
    }
}

}  // namespace
}  // namespace zen
