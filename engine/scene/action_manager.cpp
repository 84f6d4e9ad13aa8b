#include "engine/scene/action_manager.h"

#include <cassert>

#include "engine/base/log.h"
#include "engine/scene/action.h"
#include "engine/scene/action_compound.h"
#include "engine/scene/action_leaf.h"
#include "engine/scene/node.h"

namespace zen {

ActionManager::~ActionManager() {
    clear();
}

std::int32_t ActionManager::indexOf(const Node* target) const {
    return target ? target->actionTargetSlot_ : -1;
}

ActionManager::SlotRef ActionManager::slot(std::size_t ti, std::size_t i) {
    if (i == 0) {
        Target& t = targets_[ti];
        return {t.drive, t.startFrame, t.flags.live, rest_[ti].first};
    }
    Extra& e = rest_[ti].more[i - 1];
    return {e.hot.drive, e.hot.startFrame, e.hot.live, e.cold};
}

void ActionManager::describe(SlotRef s) {
    ActionDriveBuilder(s.drive, s.cold.links).describe(*s.cold.action);
}

void ActionManager::nodeStateChanged(const Node& target) {
    const std::int32_t ti = indexOf(&target);
    if (ti >= 0) targets_[static_cast<std::size_t>(ti)].flags.nodeActive = target.steps();
}

void ActionManager::add(Action* action, Node* target) {
    assert(action && target);
    if (action->target()) {
        assert(false && "runAction: the action is already running");
        log("runAction: an action that is already running was run again; ignored");
        return;
    }
    action->retain();
    if (target->actionTargetSlot_ < 0) {
        target->actionTargetSlot_ = static_cast<std::int32_t>(targets_.size());
        Target& entry = targets_.emplace_back();
        entry.node = target;
        entry.flags.nodeActive = target->steps();
        rest_.emplace_back();
    }
    const auto ti = static_cast<std::size_t>(target->actionTargetSlot_);
    TargetRest& rest = rest_[ti];
    const std::size_t index = rest.count;
    if (index > 0) rest.more.emplace_back();
    ++rest.count;
    targets_[ti].flags.more = rest.count > 1;
    SlotRef s = slot(ti, index);
    s.drive = {};
    s.startFrame = frame_;
    if (index == 0) targets_[ti].flags.fresh = true;
    s.live = true;
    s.cold.action = action;
    ++target->liveActions_;
    action->startWithTarget(target);
    // Starting may have run code that moved the entries; look the slot up again.
    const std::int32_t after = indexOf(target);
    if (after < 0 || index >= rest_[static_cast<std::size_t>(after)].count) return;
    SlotRef again = slot(static_cast<std::size_t>(after), index);
    if (again.cold.action == action) describe(again);
}

void ActionManager::removeSlot(Node* target, SlotRef s) {
    Action* action = s.cold.action;
    // The objects take over: hand them the times the record kept.
    if (s.drive.active()) s.cold.links.writeBack(s.drive);
    s.drive.kind = ActionDrive::Kind::None;
    s.live = false;
    s.cold.action = nullptr;
    --target->liveActions_;
    needsCompaction_ = true;
    ++removedSinceCompaction_;
    // stop() may run user code (a grid drop, a part's stop); the slot is
    // already empty, so nothing can stop this action twice.
    action->stop();
    // During a pass the reference is dropped after it: the action (or one of
    // its parts) may be the one whose code is running now.
    if (updating_)
        released_.push_back(Ref<Action>::adopt(action));
    else
        action->release();
}

// The loops below look the entry up again after each removal: stopping or
// releasing an action may run code that starts actions and moves the entries.

void ActionManager::remove(Action* action) {
    Node* target = action ? action->target() : nullptr;
    const std::int32_t ti = indexOf(target);
    if (ti < 0) return;
    const auto t = static_cast<std::size_t>(ti);
    for (std::size_t i = 0; i < rest_[t].count; ++i) {
        SlotRef s = slot(t, i);
        if (s.cold.action == action) {
            removeSlot(target, s);
            break;
        }
    }
    if (!updating_) compactIfSparse();
}

void ActionManager::removeSlots(Node* target) {
    for (std::size_t i = 0;; ++i) {
        const std::int32_t ti = indexOf(target);
        if (ti < 0 || i >= rest_[static_cast<std::size_t>(ti)].count) break;
        SlotRef s = slot(static_cast<std::size_t>(ti), i);
        if (s.cold.action) removeSlot(target, s);
    }
}

void ActionManager::removeAll(Node* target) {
    removeSlots(target);
    if (!updating_) compactIfSparse();
}

void ActionManager::removeByTag(Node* target, int tag) {
    const std::int32_t ti = indexOf(target);
    if (ti < 0) return;
    const auto t = static_cast<std::size_t>(ti);
    for (std::size_t i = 0; i < rest_[t].count; ++i) {
        SlotRef s = slot(t, i);
        if (s.cold.action && s.cold.action->tag() == tag) {
            removeSlot(target, s);
            break;
        }
    }
    if (!updating_) compactIfSparse();
}

void ActionManager::dropEntry(std::size_t ti) {
    Node* node = targets_[ti].node;
    targets_[ti].node = nullptr;
    targets_[ti].flags.live = false;
    targets_[ti].flags.more = false;
    rest_[ti].count = 0;
    rest_[ti].more.clear();
    node->actionTargetSlot_ = -1;
    ++targetHoles_;
    needsCompaction_ = true;
}

void ActionManager::forget(Node* target) {
    removeSlots(target);
    const std::int32_t ti = indexOf(target);
    if (ti >= 0) dropEntry(static_cast<std::size_t>(ti));
    if (!updating_) compactIfSparse();
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    const std::int32_t ti = indexOf(target);
    if (ti < 0) return nullptr;
    const TargetRest& rest = rest_[static_cast<std::size_t>(ti)];
    for (std::size_t i = 0; i < rest.count; ++i) {
        Action* a = i == 0 ? rest.first.action : rest.more[i - 1].cold.action;
        if (a && a->tag() == tag) return a;
    }
    return nullptr;
}

void ActionManager::writeBackTimes(const Node& target) {
    const std::int32_t ti = indexOf(&target);
    if (ti < 0) return;
    const auto t = static_cast<std::size_t>(ti);
    for (std::size_t i = 0; i < rest_[t].count; ++i) {
        SlotRef s = slot(t, i);
        if (s.live && s.drive.active()) s.cold.links.writeBack(s.drive);
    }
}

void ActionManager::compactIfSparse() {
    // Compacting after every removal would make tearing down a big tree
    // quadratic; the pass compacts anyway.
    if (removedSinceCompaction_ * 2 > targets_.size()) compact();
}

void ActionManager::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    removedSinceCompaction_ = 0;
    std::size_t out = 0;
    for (std::size_t ti = 0; ti < targets_.size(); ++ti) {
        Node* node = targets_[ti].node;
        if (!node) continue;
        TargetRest& rest = rest_[ti];
        if (node->liveActions_ != rest.count) {
            std::uint32_t live = 0;
            for (std::uint32_t i = 0; i < rest.count; ++i) {
                SlotRef from = slot(ti, i);
                if (!from.cold.action) continue;
                if (live != i) {
                    SlotRef to = slot(ti, live);
                    to.drive = from.drive;
                    to.startFrame = from.startFrame;
                    to.live = from.live;
                    to.cold = from.cold;
                }
                ++live;
            }
            rest.count = live;
            rest.more.resize(live > 0 ? live - 1 : 0);
            targets_[ti].flags.more = live > 1;
            // The first slot may now hold another action.
            targets_[ti].flags.fresh = targets_[ti].startFrame == frame_;
        }
        if (rest.count == 0) {
            node->actionTargetSlot_ = -1;
            continue;
        }
        node->actionTargetSlot_ = static_cast<std::int32_t>(out);
        if (out != ti) {
            targets_[out] = targets_[ti];
            rest_[out] = std::move(rest);
        }
        ++out;
    }
    targets_.resize(out);
    rest_.resize(out);
    targetHoles_ = 0;
}

void ActionManager::stepSlow(std::size_t ti, std::size_t ai, Node* node, float dt) {
    SlotRef s = slot(ti, ai);
    Action* action = s.cold.action;
    // The record said when the action is a sequence, alone or the part of a
    // RepeatForever: nothing above the sequence can change in the step.
    Sequence* sequence = nullptr;
    if (s.drive.active()) {
        if (directSequenceSteps_ && s.cold.links.hop != ActionDriveLinks::Hop::None)
            sequence = static_cast<Sequence*>(s.cold.links.outer);
        s.cold.links.writeBack(s.drive);
        s.drive.kind = ActionDrive::Kind::None;
    }
    action->step(dt);
    // Call-backs may have run or stopped actions: entries stay in place
    // during the pass, but their slots may have moved.
    if (ai >= rest_[ti].count) return;
    SlotRef after = slot(ti, ai);
    if (after.cold.action != action) return;
    if (action->isDone()) {
        removeSlot(node, after);
    } else if (sequence) {
        // Described from the sequence down: the levels above it are known.
        ActionDriveBuilder builder(after.drive, after.cold.links);
        sequence->describeDirect(builder);
    } else {
        describe(after);
    }
}

void ActionManager::stepTarget(std::size_t ti, Node* node, float dt) {
    // Re-read the count and the slot each time: a step may run or stop actions.
    for (std::size_t ai = 0; ai < rest_[ti].count; ++ai) {
        SlotRef s = slot(ti, ai);
        if (!s.live || s.startFrame == frame_) continue;
        if (!tryStepLeaf(s.drive, *node, static_cast<double>(dt))) stepSlow(ti, ai, node, dt);
        // The node may have been paused or left the scene in a callback.
        if (!node->steps()) break;
    }
}

// The usual node: one action, run before this frame (not fresh), on a node
// that runs unpaused.
// (The builtin is what std::bit_cast is made of; the browser build's
// library has no std::bit_cast yet.)
inline bool ActionManager::isAlone(const Target& entry) {
    constexpr auto kAlone = __builtin_bit_cast(std::uint32_t, TargetFlags{true, false, true, false});
    return __builtin_bit_cast(std::uint32_t, entry.flags) == kAlone;
}

// The usual node in a step that ends the leaf of its sequence, when that
// runs no game code: the sequence moves on from the record, without the
// repeat above it and without the care a call into game code needs.
inline bool ActionManager::endLeafInPlace(Target& entry, std::size_t ti, double dt) {
    using Hop = ActionDriveLinks::Hop;
    if (!directSequenceSteps_ || !isAlone(entry) || !entry.drive.active()) return false;
    ActionDriveLinks& links = rest_[ti].first.links;
    if (links.hop == Hop::None) return false;
    return static_cast<Sequence*>(links.outer)->endLeafInPlace(entry.drive, links, *entry.node, dt);
}

// Every other entry: a step through the objects, or several actions. The
// node is retained across the step: it may run game code.
void ActionManager::stepEntry(std::size_t ti, float dt) {
    Target& entry = targets_[ti];
    Node* node = entry.node;
    if (!node || !entry.flags.nodeActive) return;
    const bool alone = isAlone(entry) && entry.drive.active();
    node->retain();
    if (alone)
        stepSlow(ti, 0, node, dt);
    else
        stepTarget(ti, node, dt);
    node->release();
}

// The usual nodes with a leaf of class Leaf that cannot run game code, one
// after another: in a frame that does not end the leaf each reads its entry
// and writes its node, nothing else; one that ends it moves on in place
// where it can. Returns the first entry that is not one of them; a test of
// the kind per entry instead of a dispatch.
template <class Leaf>
inline ActionManager::Target* ActionManager::stepPlainRun(Target* first, Target* at, Target* end, double dt) {
    for (; at != end; ++at) {
        Target& entry = *at;
        if (!isAlone(entry) || entry.drive.kind != kLeafKind<Leaf>) break;
        // Only an opacity setter can make it run game code.
        if constexpr (kLeafSetsOpacity<Leaf>)
            if (!entry.drive.plain) break;
        // A live entry has its node (forgetting a node clears live).
        assert(entry.node && "a live entry without its node");
        assert(entry.startFrame != frame_ && "an action of this frame not marked fresh");
        if (!entry.drive.template tryStepAs<Leaf, true>(*entry.node, dt) &&
            !endLeafInPlace(entry, static_cast<std::size_t>(at - first), dt))
            break;
    }
    return at;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets appended during the pass only have actions of this frame, which
    // wait for the next one anyway.
    const std::size_t targetCount = targets_.size();
    const auto step = static_cast<double>(dt);
    const std::uint32_t frame = frame_;
    std::size_t ti = 0;
    while (ti < targetCount) {
        // A run of plain steps and of leaf ends that run no game code, which
        // cannot move the list, walks it with a pointer: reading the list's
        // address again after each write to a node would make every step
        // wait for the one before.
        Target* const first = targets_.data();
        Target* const end = first + targetCount;
        Target* at = first + ti;
        while (at != end) {
            Target* const from = at;
            at = visitLeaf(
                at->drive.kind, [&]<class L>() { return stepPlainRun<L>(first, from, end, step); },
                [&] { return from; });
            // A run that ended at an entry of another kind goes on with that
            // kind; one that ended where it began, at an entry it cannot step.
            if (at == from) break;
        }
        if (at == end) break;
        ti = static_cast<std::size_t>(at - first);
        Target& entry = *at;
        if (entry.flags.fresh && entry.startFrame != frame) {
            // Run before this frame after all: the usual way from now on.
            entry.flags.fresh = false;
            continue;
        }
        if (isAlone(entry) && entry.drive.active() && !entry.drive.plain) {
            // A leaf that may run game code (a fade of a node with its own
            // opacity setter).
            Node& node = *entry.node;
            node.retain();
            if (!tryStepLeaf(entry.drive, node, step)) stepSlow(ti, 0, &node, dt);
            node.release();
        } else {
            stepEntry(ti, dt);
        }
        ++ti;
    }
    updating_ = false;
    compact();
    releaseDropped();
}

void ActionManager::releaseDropped() {
    // Released last: destructors may run user code that starts actions.
    std::vector<Ref<Action>> dropped;
    dropped.swap(released_);
    for (Ref<Action>& a : dropped) a.reset();
    if (released_.empty()) released_.swap(dropped);  // keep the capacity
    released_.clear();
}

void ActionManager::clear() {
    // As in a pass: nothing compacts the entries under the loop, and the
    // references (whose release may destroy nodes) are dropped after it.
    updating_ = true;
    for (std::size_t ti = 0; ti < targets_.size(); ++ti) {
        Node* node = targets_[ti].node;
        if (!node) continue;
        removeSlots(node);
        dropEntry(ti);
    }
    targets_.clear();
    rest_.clear();
    targetHoles_ = 0;
    needsCompaction_ = false;
    removedSinceCompaction_ = 0;
    updating_ = false;
    releaseDropped();
}

}  // namespace zen
