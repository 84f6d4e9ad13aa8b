#pragma once
// Timed changes of a node. An action is run on one node at a time
// (`Node::runAction`); the action manager steps it once per frame.
//
// Timing: an action run during frame N first advances with frame N+1's dt.
// Finite actions report the time left over past their end so that sequences
// and repeats carry it into the next step; a sequence of whole-frame
// durations therefore ends on the exact frame. Elapsed time is kept in double
// precision and a time within kTimeEpsilon of the end counts as the end, so
// that float frame times (1/30 s is not exact) never cost a frame.

#include <algorithm>
#include <cstddef>

#include "engine/base/object.h"
#include "engine/scene/action_slab.h"

namespace zen {

class Node;
class ActionDriveBuilder;
struct ActionDriveLinks;

inline constexpr double kTimeEpsilon = 1e-6;

class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    // Kept apart from the nodes (action_slab.h).
    static void* operator new(std::size_t size) { return action_slab::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        action_slab::deallocate(block, size);
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    // Binds the action to its node and resets its progress.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Unbinds the action. The action may be started again afterwards.
    virtual void stop() { target_ = nullptr; }
    // Not virtual: the per-frame loops ask it after every step.
    bool isDone() const { return done_; }
    // Advances by one frame's time.
    virtual void step(float dt) = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    ~Action() override = default;

    Node* target_ = nullptr;  // not owned: the manager keeps the node alive
    bool done_ = false;

private:
    friend class ActionDriveBuilder;
    // Fills `drive` when the next steps, up to the end of the current leaf,
    // would only advance that leaf (action_drive.h). Only the engine's own
    // classes do, and only for their exact type: a subclass may have changed
    // what a step does.
    virtual bool describeDrive(ActionDriveBuilder& drive) {
        (void)drive;
        return false;
    }

    int tag_ = kNoTag;
};

// An action with a known duration (possibly 0); the only kind a sequence,
// spawn or repeat accepts.
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }

    // Advances by dt seconds; returns the part of dt left over past the end
    // (0 while the action still runs).
    // Classes that override advance also override step to call their own
    // advance directly: it saves an indirect call per frame.
    virtual double advance(double dt) = 0;
    void step(float dt) override { advance(static_cast<double>(dt)); }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}

    float duration_;
};

// Spread over time: progress t = elapsed / duration from 0 to 1 is passed to
// `update(t)`, which the concrete actions implement as a function of t alone
// (easing relies on that).
class ActionInterval : public FiniteTimeAction {
public:
    // Inline: every leaf's own start calls it, in each step that moves a
    // sequence on to its next part.
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        elapsed_ = 0.0;
        done_ = false;
    }
    double advance(double dt) override;
    void step(float dt) override { ActionInterval::advance(static_cast<double>(dt)); }
    // Time since the start (also while the manager keeps it, see action_drive.h).
    double elapsed() const;

    // Applies progress t (0 start, 1 end; easing may overshoot either side).
    virtual void update(float t) = 0;

    // advance() of a leaf whose exact type is Leaf: the same steps, with
    // Leaf's own update called directly. Sequences of engine leaves use it
    // to move on to their next part without a virtual call per step.
    // PlainOpacity: the target's opacity setter is known to be Node's, and
    // the update calls it directly (action_drive.h, tryStepAs).
    template <class Leaf, bool PlainOpacity = false>
    double advanceLeaf(double dt) {
        if (done_) return dt;
        elapsed_ += dt;
        const double duration = static_cast<double>(duration_);
        if (elapsed_ + kTimeEpsilon >= duration) {
            done_ = true;
            updateLeaf<Leaf, PlainOpacity>(1.0f);
            return std::max(0.0, elapsed_ - duration);
        }
        updateLeaf<Leaf, PlainOpacity>(static_cast<float>(elapsed_ * inverseDuration_));
        return 0.0;
    }

protected:
    template <class Leaf, bool PlainOpacity>
    void updateLeaf(float t) {
        auto& leaf = static_cast<Leaf&>(*this);
        if constexpr (PlainOpacity)
            Leaf::template apply<true>(*target_, leaf.params(), t);
        else
            leaf.Leaf::update(t);
    }

    explicit ActionInterval(float duration)
        : FiniteTimeAction(duration),
          inverseDuration_(duration_ > 0.0f ? 1.0 / static_cast<double>(duration_) : 0.0) {}

    double elapsed_ = 0.0;
    double inverseDuration_;  // a multiply per step instead of a divide

private:
    friend class ActionDriveBuilder;
    friend struct ActionDriveLinks;
};

// Takes effect at once, in the step where it is reached.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void step(float dt) override { ActionInstant::advance(static_cast<double>(dt)); }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
    virtual void execute() = 0;
};

}  // namespace zen
