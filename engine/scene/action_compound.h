#pragma once
// Actions made of actions: one after another (Sequence), side by side
// (Spawn), a number of times (Repeat) and forever (RepeatForever). They hold
// a reference to each part and reuse the parts on every cycle, so a running
// compound action allocates nothing per frame.

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/action.h"
#include "engine/scene/action_drive.h"

namespace zen {

// Each part starts when the previous one ends, in the same step, with the
// time left over from it; instant parts in between run in that step too.
class Sequence : public ActionInterval {
public:
    friend struct Construct;
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void step(float dt) override { Sequence::advance(static_cast<double>(dt)); }
    // Under easing: advances the parts to t × duration (forward only).
    void update(float t) override;

    // Describes the record again as ActionDriveBuilder::describe would, for
    // a record that was last described with this sequence as its outer
    // level: only the times and the leaf have changed since.
    bool describeDirect(ActionDriveBuilder& drive);
    // The step that ends the record's leaf, done from the record when it
    // runs no game code: the leaf ends and the next part starts and takes
    // the time left over without ending (a forever sequence's last part is
    // followed by its first). The record is described again. Returns false,
    // with nothing changed, for any other step; the caller then steps the
    // sequence the usual way.
    bool endLeafInPlace(ActionDrive& drive, ActionDriveLinks& links, Node& node, double dt);

protected:
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);

private:
    bool describeDrive(ActionDriveBuilder& drive) override;

    // endLeafInPlace's changes, for a leaf and a next part of known classes.
    using MoveOn = void (*)(Sequence& self, ActionDrive& drive, ActionDriveLinks& links, Node& node,
                            double dt, double leafElapsed, double left);
    template <class Leaf, class Next>
    static void moveOn(Sequence& self, ActionDrive& drive, ActionDriveLinks& links, Node& node, double dt,
                       double leafElapsed, double left);

    void describeFollowing(ActionDriveBuilder& drive) const;
    ActionDrive::Kind kindAt(std::size_t i) const {
        return i < kinds_.size() ? kinds_[i] : ActionDrive::Kind::None;
    }

    std::vector<Ref<FiniteTimeAction>> actions_;
    // The kind of each of the first parts when it is exactly one of the
    // engine's leaves (None otherwise, and for the parts after them), kept in
    // the object itself so that moving on reads no other memory; fixed at
    // creation, since a part's type is.
    std::array<ActionDrive::Kind, 16> kinds_{};
    std::size_t current_ = 0;
};

// Runs every part from the same start; ends with the longest.
class Spawn : public ActionInterval {
public:
    friend struct Construct;
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void step(float dt) override { Spawn::advance(static_cast<double>(dt)); }
    void update(float t) override;

protected:
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
};

// Runs the part `times` times back to back, carrying leftover time.
class Repeat : public ActionInterval {
public:
    friend struct Construct;
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void step(float dt) override { Repeat::advance(static_cast<double>(dt)); }
    void update(float t) override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    bool describeDrive(ActionDriveBuilder& drive) override;

    Ref<FiniteTimeAction> action_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Never done (isDone stays false); a part of zero duration runs once per frame.
class RepeatForever : public Action {
public:
    friend struct Construct;
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    explicit RepeatForever(FiniteTimeAction* action);

private:
    bool describeDrive(ActionDriveBuilder& drive) override;

    Ref<FiniteTimeAction> action_;
};

}  // namespace zen
