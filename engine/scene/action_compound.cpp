#include "engine/scene/action_compound.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/scene/action_drive.h"
#include "engine/scene/action_interval.h"
#include "engine/scene/action_leaf.h"

namespace zen {
namespace {

// The result may be shorter than the list, or empty. An empty sequence or spawn is valid: it has
// duration 0 and ends in its first advance.
std::vector<Ref<FiniteTimeAction>> collect(std::initializer_list<FiniteTimeAction*> actions,
                                           const char* kind) {
    std::vector<Ref<FiniteTimeAction>> parts;
    parts.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            assert(false && "null part in a compound action");
            log("%s: null part skipped", kind);
            continue;
        }
        parts.emplace_back(a);
    }
    return parts;
}

// Summed in double and rounded once at the end, so a long list does not gather float errors.
float totalDuration(const std::vector<Ref<FiniteTimeAction>>& parts) {
    double sum = 0.0;
    for (const auto& p : parts) sum += static_cast<double>(p->duration());
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<Ref<FiniteTimeAction>>& parts) {
    float longest = 0.0f;
    for (const auto& p : parts) longest = std::max(longest, p->duration());
    return longest;
}

using Kind = ActionDrive::Kind;

}  // namespace

// --- Sequence ---------------------------------------------------------------

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    for (std::size_t i = 0; i < actions_.size() && i < kinds_.size(); ++i)
        kinds_[i] = leafKindOf(*actions_[i]);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased<Sequence>(collect(actions, "Sequence"));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    // The first part starts now, so that it reads its start values (a
    // position, a scale) when the sequence is run, as a lone action would.
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // A finished sequence has current_ past the end and its last part already stopped by advance,
    // so no part is stopped twice.
    if (target_ && current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::stop();
}

// With parts of 0.5 s and 1 s, a first step of 0.7 s ends the first part, which returns 0.2; the
// second starts and receives that 0.2 in the same step. An empty sequence returns all of dt.
double Sequence::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double left = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        left = part->advance(left);
        // A call-back in the part may have stopped this sequence.
        if (!target_) return 0.0;
        if (!part->isDone()) return 0.0;
        // The finished part has applied its end state by now, so the next one, started below,
        // reads its start values from there.
        part->stop();
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
    done_ = true;
    return left;
}

bool Sequence::describeDrive(ActionDriveBuilder& drive) {
    // Between the ends of its parts a step only adds to elapsed_ and passes
    // the time to the current part.
    if (done_ || current_ >= actions_.size() || typeid(*this) != typeid(Sequence)) return false;
    // The sequence is entered before its current part, from the outside in. A part that cannot be
    // described makes the whole sequence refuse.
    if (!drive.addSequence(*this) || !drive.describePart(*actions_[current_])) return false;
    describeFollowing(drive);
    return true;
}

// Has no type check, so the object must be known to be exactly a Sequence. A refusal is also
// reported through drive.fail(), where describeDrive just returns false.
bool Sequence::describeDirect(ActionDriveBuilder& drive) {
    if (!done_ && current_ < actions_.size() && drive.keepSequence(*this) &&
        drive.describePart(*actions_[current_])) {
        describeFollowing(drive);
        return true;
    }
    drive.fail();
    return false;
}

// The rest of Sequence::endLeafInPlace (below) for a leaf and a next part of
// known classes, inline. Defined before the table that takes its addresses,
// so that every compiler instantiates them.
template <class Leaf, class Next>
void Sequence::moveOn(Sequence& self, ActionDrive& drive, ActionDriveLinks& links, Node& node, double dt,
                      double leafElapsed, double left) {
    auto& part = static_cast<Next&>(*links.next);
    // The leaf's advance that ends it (its update(1) from the record's copy
    // of its parameters), then its stop.
    Leaf::template apply<true>(node, drive.p, 1.0f);
    links.endLeaf(leafElapsed);
    const std::size_t next = links.nextAt;
    if (next == 0) {
        // The forever repeat's stop and start of the sequence: it is done,
        // stops (its current part is past the end) and starts again.
        self.ActionInterval::stop();
        self.ActionInterval::startWithTarget(&node);
        self.current_ = 0;
        part.Next::startWithTarget(&node);
        self.elapsed_ += left;
    } else {
        self.elapsed_ = drive.outerElapsed + dt;
        self.current_ = next;
        part.Next::startWithTarget(&node);
    }
    // The next part runs no game code (its kind was noted for that).
    part.template advanceLeaf<Next, true>(left);
    assert(!part.isDone());
    ActionDriveBuilder builder(drive, links);
    builder.keepSequence(self);
    describeLeafKnown(part, builder);
    self.describeFollowing(builder);
}

// The statements of RepeatForever::step and Sequence::advance for the one
// case, on the same values; only the checks that game code could change are
// left out, since none runs. The leaf's last step is taken from the record,
// which holds its parameters, and the sequence is only written: the step
// waits for nothing but the next part.
bool Sequence::endLeafInPlace(ActionDrive& drive, ActionDriveLinks& links, Node& node, double dt) {
    const Kind nextKind = links.nextKind;
    if (!drive.plain || nextKind == Kind::None) return false;
    // What the record was described from, unchanged since by plain steps.
    assert(!done_ && target_ == &node && current_ < actions_.size() &&
           actions_[current_].get() == links.leaf);
    assert(links.next == actions_[links.nextAt].get() && kindAt(links.nextAt) == nextKind);
    // The leaf must end in this step (its advance), and the next part must
    // not end with what is left over.
    const double leafElapsed = drive.elapsed + dt;
    const auto leafDuration = static_cast<double>(drive.duration);
    if (leafElapsed + kTimeEpsilon < leafDuration) return false;
    const double left = std::max(0.0, leafElapsed - leafDuration);
    if (0.0 + left + kTimeEpsilon >= static_cast<double>(links.next->duration())) return false;
    // Straight-line code for each pair of classes, indexed by their kinds (a
    // table of calls ran faster in the node frame bench than a nested switch).
    static constexpr auto kMoveOn = [] {
        constexpr auto kinds = static_cast<std::size_t>(Kind::End);
        std::array<std::array<MoveOn, kinds>, kinds> table{};
        for (std::size_t leaf = 0; leaf < kinds; ++leaf)
            for (std::size_t next = 0; next < kinds; ++next)
                table[leaf][next] = visitLeaf(
                    static_cast<Kind>(leaf),
                    [&]<class Leaf>() {
                        return visitLeaf(
                            static_cast<Kind>(next),
                            [&]<class Next>() -> MoveOn { return &moveOn<Leaf, Next>; },
                            []() -> MoveOn { return nullptr; });
                    },
                    []() -> MoveOn { return nullptr; });
        return table;
    }();
    const MoveOn moveOnPair =
        kMoveOn[static_cast<std::size_t>(drive.kind)][static_cast<std::size_t>(nextKind)];
    if (!moveOnPair) return false;
    moveOnPair(*this, drive, links, node, dt, leafElapsed, left);
    return true;
}

void Sequence::describeFollowing(ActionDriveBuilder& drive) const {
    std::size_t after = current_ + 1;
    if (after == actions_.size() && drive.forever()) after = 0;
    if (after >= actions_.size()) {
        drive.setFollowing(nullptr, Kind::None, 0);
        return;
    }
    // Only a part that runs no game code is moved on to from the record.
    const Kind kind = kindAt(after);
    const bool plain = visitLeaf(
        kind, [&]<class L>() { return stepsPlainly<L>(target_); }, [] { return false; });
    drive.setFollowing(actions_[after].get(), plain ? kind : Kind::None, after);
}

void Sequence::update(float t) {
    const double goal = static_cast<double>(t) * static_cast<double>(duration_);
    if (goal > elapsed_) advance(goal - elapsed_);
}

// --- Spawn ------------------------------------------------------------------

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)), running_(actions_.size()) {}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased<Spawn>(collect(actions, "Spawn"));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = true;
    }
}

// Parts that ended were stopped by advance, and their flag is off, so just the running ones are
// stopped here.
void Spawn::stop() {
    if (target_) {
        for (std::size_t i = 0; i < actions_.size(); ++i)
            if (running_[i]) actions_[i]->stop();
        std::fill(running_.begin(), running_.end(), false);
    }
    ActionInterval::stop();
}

// Every running part gets the full dt, and what the parts return is ignored. The time left over
// comes from the spawn's own clock: parts of 0.5 s and 1 s with 1.2 s elapsed leave 0.2.
double Spawn::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        actions_[i]->advance(dt);
        // A call-back in the part may have stopped the spawn, which also stopped the parts still
        // running; advancing further ones would step unbound actions.
        if (!target_) return 0.0;
        if (actions_[i]->isDone()) {
            running_[i] = false;
            actions_[i]->stop();
        }
    }
    // The end is decided by the flags and not by elapsed_, so the spawn is not done while a part
    // still runs. With no parts it is done at once.
    if (std::find(running_.begin(), running_.end(), true) != running_.end()) return 0.0;
    done_ = true;
    return std::max(0.0, elapsed_ - static_cast<double>(duration_));
}

void Spawn::update(float t) {
    const double goal = static_cast<double>(t) * static_cast<double>(duration_);
    if (goal > elapsed_) advance(goal - elapsed_);
}

// --- Repeat -----------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->duration()) * times)),
      action_(action),
      times_(times) {}

// A null action becomes one run of an empty sequence, which ends in its first step, so the
// constructor can read the duration without a test.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    assert(action && "Repeat of a null action");
    if (!action) {
        log("Repeat: null action replaced by an empty delay");
        return autoreleased<Repeat>(Sequence::create({}), 1u);
    }
    return autoreleased<Repeat>(action, times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero repeats the action is not started and the repeat is done from the outset; the
    // done_ test in stop() then leaves the action alone.
    if (times_ == 0) {
        done_ = true;
        return;
    }
    action_->startWithTarget(target);
}

void Repeat::stop() {
    if (target_ && !done_) action_->stop();
    ActionInterval::stop();
}

// Two repeats of a 0.5 s action given 1.2 s at once: the first run leaves 0.7, the second leaves
// 0.2, and that is returned.
double Repeat::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double left = dt;
    for (;;) {
        left = action_->advance(left);
        if (!target_) return 0.0;
        if (!action_->isDone()) return 0.0;
        action_->stop();
        // Leaves after the last run has been stopped and before another start, so a finished
        // repeat holds no bound action.
        if (++completed_ >= times_) break;
        action_->startWithTarget(target_);
    }
    done_ = true;
    return left;
}

bool Repeat::describeDrive(ActionDriveBuilder& drive) {
    // The exact type is required because a subclass may have changed what a step does, which the
    // record would bypass.
    if (done_ || typeid(*this) != typeid(Repeat)) return false;
    return drive.addOuter(*this) && drive.describePart(*action_);
}

void Repeat::update(float t) {
    const double goal = static_cast<double>(t) * static_cast<double>(duration_);
    if (goal > elapsed_) advance(goal - elapsed_);
}

// --- RepeatForever ------------------------------------------------------------

RepeatForever::RepeatForever(FiniteTimeAction* action) : action_(action) {}

// The empty sequence put in for a null action has no length, so step leaves its loop after one
// cycle per frame.
RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    assert(action && "RepeatForever of a null action");
    if (!action) {
        log("RepeatForever: null action replaced by an empty delay");
        action = Sequence::create({});
    }
    return autoreleased<RepeatForever>(action);
}

// Action's start does not touch done_, which stays false here, so a parent's isDone() test on this
// action does not end it.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) action_->stop();
    Action::stop();
}

bool RepeatForever::describeDrive(ActionDriveBuilder& drive) {
    if (typeid(*this) != typeid(RepeatForever)) return false;
    // Must come before the part is described: a sequence inside asks forever() to decide whether
    // its first part follows its last.
    drive.enterForever();
    return drive.describePart(*action_);
}

// Time left past a cycle's end goes into the next cycle, and one long frame may run through
// several. The loop ends when a cycle is still under way or a call-back has stopped the repeat.
void RepeatForever::step(float dt) {
    double left = static_cast<double>(dt);
    for (;;) {
        left = action_->advance(left);
        if (!target_ || !action_->isDone()) return;
        action_->stop();
        action_->startWithTarget(target_);
        // A cycle of no length would spin forever within one frame.
        if (static_cast<double>(action_->duration()) <= kTimeEpsilon) return;
    }
}

}  // namespace zen
