#pragma once
// Actions made of actions: one after another (Sequence), side by side
// (Spawn), a number of times (Repeat) and forever (RepeatForever). They hold
// a reference to each part and reuse the parts on every cycle, so a running
// compound action allocates nothing per frame.

#include <initializer_list>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/action.h"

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

protected:
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);

private:
    bool describeDrive(ActionDriveBuilder& drive) override;

    std::vector<Ref<FiniteTimeAction>> actions_;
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
