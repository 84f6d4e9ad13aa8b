// When a leaf of a sequence ends, the manager moves the sequence on from
// its record where it can and describes the record again from the sequence
// down; with that switched off, every step goes through the virtual
// functions and every record is described from the top. The same scene run
// both ways must leave every node and every action in the same state, bit
// for bit, after every frame.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/node.h"
#include "scene_fixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// Same behaviour as a MoveBy, another type: a part of no known kind.
struct CustomMove : MoveBy {
    CustomMove(float d, Vec2 delta) : MoveBy(d, delta) {}
};

// Its opacity setter takes it out of the scene once it is faint enough.
struct Fading : Node {
    void setOpacity(std::uint8_t opacity) override {
        if (opacity < 100 && parent()) removeFromParent();
        Node::setOpacity(opacity);
    }
};

// Its opacity setter takes it out of the scene. A fade after a move first
// sets opacity in the step that ends the move: game code in a leaf's end.
struct LeavingAtItsFirstFade : Node {
    void setOpacity(std::uint8_t opacity) override {
        Node::setOpacity(opacity);
        if (parent()) removeFromParent();
    }
};

// One run of the scene; everything it observes goes into `trace`, a line per frame.
class ChainScene {
public:
    explicit ChainScene(Scene* scene) : scene_(scene) {}

    void build() {
        // The bench's chain, with odd lengths so that leaf ends fall mid-frame.
        chain(RepeatForever::create(seq(
            {MoveTo::create(0.37f, {300, 20}), ScaleTo::create(0.23f, 1.5f), FadeTo::create(0.41f, 64)})));
        chain(RepeatForever::create(
            seq({MoveBy::create(0.29f, {-7, 13}), DelayTime::create(0.11f), FadeIn::create(0.17f),
                 FadeOut::create(0.19f), ScaleTo::create(0.31f, 0.5f, 2.0f)})));
        // Leaves shorter than a frame, and of no length, end several in one step.
        chain(RepeatForever::create(
            seq({MoveBy::create(0.013f, {1, 1}), DelayTime::create(0.0f), MoveTo::create(0.0f, {9, 9}),
                 ScaleTo::create(0.021f, 3.0f), FadeTo::create(0.27f, 10)})));
        chain(Repeat::create(
            seq({MoveTo::create(0.33f, {50, 60}), FadeTo::create(0.2f, 128), DelayTime::create(0.07f)}), 3));
        // More parts than the sequence keeps the kinds of.
        auto part = [](int i) -> FiniteTimeAction* {
            if (i % 2) return MoveBy::create(0.07f, {1, -1});
            return ScaleTo::create(0.09f, 1.0f + static_cast<float>(i) * 0.1f);
        };
        chain(RepeatForever::create(
            seq({part(0), part(1), part(2), part(3), part(4), part(5), part(6), part(7), part(8), part(9),
                 part(10), part(11), part(12), part(13), part(14), part(15), part(16), part(17), part(18)})));
        // Ends, and is dropped.
        chain(seq({MoveTo::create(0.21f, {-40, 5}), ScaleTo::create(0.34f, 0.25f), DelayTime::create(0.15f),
                   MoveBy::create(0.26f, {3, -3})}));
        // Call-backs and parts of other kinds between the leaves.
        chain(RepeatForever::create(
            seq({MoveBy::create(0.19f, {2, 0}), CallFunc::create([this] { ++calls_; }),
                 ScaleTo::create(0.22f, 1.25f), autoreleased<CustomMove>(0.3f, Vec2{0, 4}),
                 Sequence::create(FadeTo::create(0.1f, 90), MoveBy::create(0.14f, {1, 1})),
                 EaseBackOut::create(MoveBy::create(0.2f, {-5, 0}))})));
        // A call-back that takes its node out of the scene at a leaf end.
        Node* leaving = leaving_ = chain(nullptr);
        leaving->runAction(RepeatForever::create(
            seq({MoveBy::create(0.3f, {5, 5}), CallFunc::create([leaving] { leaving->removeFromParent(); }),
                 MoveBy::create(0.3f, {5, 5})})));
        // One that stops its node's actions there.
        Node* stopping = stopping_ = chain(nullptr);
        stopping->runAction(
            seq({ScaleTo::create(0.27f, 2.0f), CallFunc::create([stopping] { stopping->stopAllActions(); }),
                 ScaleTo::create(0.3f, 1.0f)}));
        // A node whose fade's last step removes it.
        auto* fading = autoreleased<Fading>();
        add(fading);
        fading_ = fading;
        fading->runAction(
            RepeatForever::create(seq({MoveBy::create(0.24f, {1, 0}), FadeTo::create(0.35f, 90)})));
        auto* ending = autoreleased<LeavingAtItsFirstFade>();
        add(ending);
        ending_ = ending;
        ending->runAction(
            RepeatForever::create(seq({MoveBy::create(0.2f, {0, 1}), FadeTo::create(0.3f, 40)})));
        // A sequence of one part, over and over.
        chain(RepeatForever::create(seq({MoveBy::create(0.16f, {2, -1})})));
        // Two actions on one node: the slower loop over its slots.
        Node* both =
            chain(RepeatForever::create(seq({MoveBy::create(0.18f, {1, 2}), DelayTime::create(0.09f)})));
        both->runAction(
            RepeatForever::create(seq({ScaleTo::create(0.25f, 2.0f), FadeTo::create(0.15f, 40)})));
    }

    void frame(float dt) {
        Director::instance().stepFrame(dt);
        ++frames_;
        std::string line;
        for (const Ref<Node>& n : nodes_) {
            put(line, n->position().x);
            put(line, n->position().y);
            put(line, n->scaleX());
            put(line, n->scaleY());
            line += static_cast<char>(n->opacity());
            line += static_cast<char>(n->numberOfRunningActions());
            line += n->parent() ? 'p' : '-';
        }
        for (const Ref<ActionInterval>& a : intervals_) {
            // Not every frame, so that the records also run ahead of the objects.
            if (frames_ % 3 == 0) put(line, a->elapsed());
            line += a->isDone() ? 'd' : '.';
            line += a->target() ? 't' : '-';
        }
        line += std::to_string(calls_);
        trace.push_back(std::move(line));
    }

    // The scene did what it is meant to.
    bool eventsHappened() const {
        return !leaving_->parent() && !fading_->parent() && !ending_->parent() &&
               stopping_->numberOfRunningActions() == 0 && calls_ > 3;
    }

    std::vector<std::string> trace;

private:
    template <class T>
    static void put(std::string& line, T value) {
        std::array<char, sizeof(T)> bits{};
        std::memcpy(bits.data(), &value, sizeof(T));
        line.append(bits.data(), bits.size());
    }

    Sequence* seq(std::initializer_list<FiniteTimeAction*> parts) {
        for (FiniteTimeAction* p : parts)
            if (auto* i = dynamic_cast<ActionInterval*>(p)) intervals_.emplace_back(i);
        Sequence* s = Sequence::create(parts);
        intervals_.emplace_back(s);
        return s;
    }

    void add(Node* n) {
        n->setPosition(static_cast<float>(nodes_.size()) * 3.0f, 7.0f);
        n->setOpacity(230);
        scene_->addChild(n);
        nodes_.emplace_back(n);
    }

    Node* chain(Action* action) {
        Node* n = autoreleased<Node>();
        add(n);
        if (action) n->runAction(action);
        return n;
    }

    Scene* scene_;
    std::vector<Ref<Node>> nodes_;  // kept past their removal from the scene
    std::vector<Ref<ActionInterval>> intervals_;
    int calls_ = 0;
    int frames_ = 0;
    Node* leaving_ = nullptr;
    Node* fading_ = nullptr;
    Node* ending_ = nullptr;
    Node* stopping_ = nullptr;
};

class SequenceStepTest : public SceneTest {
protected:
    std::vector<std::string> runScene(bool direct) {
        director().reset();
        director().actionManager().setDirectSequenceSteps(direct);
        scene = autoreleased<Scene>();
        director().runWithScene(scene);
        ChainScene run(scene);
        run.build();
        // Uneven frame times, so that leftovers differ from leg to leg.
        const float dts[] = {1.0f / 30, 1.0f / 60, 0.05f, 1.0f / 30, 0.0213f, 0.1f, 1.0f / 45};
        for (int f = 0; f < 240; ++f) run.frame(dts[f % 7]);
        EXPECT_TRUE(run.eventsHappened());
        director().reset();
        director().actionManager().setDirectSequenceSteps(true);
        return std::move(run.trace);
    }
};

TEST_F(SequenceStepTest, DirectAndGeneralStepsLeaveTheSameState) {
    const std::vector<std::string> general = runScene(false);
    const std::vector<std::string> direct = runScene(true);
    ASSERT_EQ(direct.size(), general.size());
    for (std::size_t f = 0; f < direct.size(); ++f) ASSERT_EQ(direct[f], general[f]) << "frame " << f;
}

}  // namespace
}  // namespace zen
