#pragma once
// How the action manager steps a running action without visiting its
// objects.
//
// Most frames of a running action only add the frame time to its current
// leaf (the engine interval action that the chain of sequences and repeats
// has reached) and to the sequence or repeat above it, then apply the leaf
// at its new progress. The manager keeps those times and the leaf's
// parameters in a small record (ActionDrive) stored next to the other running
// actions, so such a frame reads one contiguous record and writes the node,
// instead of walking node → action → sequence → part objects spread over the
// heap.
//
// A frame that ends the leaf, or a chain with anything else in it (a spawn,
// an ease, a call-back, a deeper nesting, a class of the game's own), goes
// through the objects as before. The record hands its times back to the
// objects (ActionDriveLinks::writeBack) before such a step, before the
// action stops and whenever an elapsed time is asked for, so the objects are
// never seen out of date. The record applies the leaf with the leaf class's
// own function (its apply, action_leaf.h), so both ways give the same bits.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace zen {

// A leaf's parameters as the record keeps them, in the leaf's own order
// (its params(), action_leaf.h).
using LeafParams = std::array<float, 4>;

// What a frame reads; small enough that the manager's entry for a node with
// one action fits a cache line.
struct ActionDrive {
    // The engine's leaf classes (action_leaf.h); End follows the last.
    enum class Kind : std::uint8_t { None, MoveTo, MoveBy, ScaleTo, FadeTo, Wait, End };

    Kind kind = Kind::None;  // None: step through the objects
    bool hasOuter = false;   // a sequence or repeat above the leaf
    // Stepping the leaf cannot run game code: it sets nothing a node class
    // may override (a fade: the node's opacity setter is Node's).
    bool plain = false;
    float duration = 0.0f;
    LeafParams p = {};
    double elapsed = 0.0;
    double inverseDuration = 0.0;
    double outerElapsed = 0.0;

    bool active() const { return kind != Kind::None; }
    bool endsWithin(double dt) const { return elapsed + dt + kTimeEpsilon >= static_cast<double>(duration); }

    // Steps by dt a record whose leaf is of class Leaf, unless dt ends the
    // leaf; returns false then, with nothing changed, for the caller to
    // write back and step the objects. The leaf is applied as its own update
    // does; PlainOpacity: the node's opacity setter is known to be Node's,
    // and is called directly.
    template <class Leaf, bool PlainOpacity = false>
    bool tryStepAs(Node& target, double dt) {
        if (endsWithin(dt)) return false;
        const double e = elapsed + dt;
        elapsed = e;
        // Kept (and read) only with an outer level; adding without looking
        // saves a branch per step.
        outerElapsed += dt;
        Leaf::template apply<PlainOpacity>(target, p, static_cast<float>(e * inverseDuration));
        return true;
    }
};

// The objects a record stands for; read only when the times go back, or
// when a step ends the leaf.
struct ActionDriveLinks {
    // What the running action is when the leaf's outer level is a sequence
    // (outer): the sequence itself, or a RepeatForever of it. Its leaf ends
    // may then be done from the record (Sequence::endLeafInPlace), and the
    // record described again from the sequence down.
    enum class Hop : std::uint8_t { None, Sequence, ForeverSequence };

    ActionInterval* leaf = nullptr;
    ActionInterval* outer = nullptr;
    // With a hop: the sequence's part after the leaf (its first after its
    // last, forever), its index there and its kind when it is one of the
    // known leaves and runs no game code (None otherwise), so that a leaf end
    // done from the record reads nothing of the sequence.
    FiniteTimeAction* next = nullptr;
    Hop hop = Hop::None;
    ActionDrive::Kind nextKind = ActionDrive::Kind::None;
    std::uint8_t nextAt = 0;

    void writeBack(const ActionDrive& drive) const {
        leaf->elapsed_ = drive.elapsed;
        if (drive.hasOuter) outer->elapsed_ = drive.outerElapsed;
    }
    // What the leaf's last advance and its stop leave in it.
    void endLeaf(double elapsed) const {
        leaf->elapsed_ = elapsed;
        leaf->done_ = true;
        leaf->target_ = nullptr;
    }
};

// Filled in by the actions' own descriptions (Action::describeDrive).
class ActionDriveBuilder {
public:
    ActionDriveBuilder(ActionDrive& drive, ActionDriveLinks& links) : drive_(drive), links_(links) {}

    // Describes a running action as it stands after its last step; false
    // (and an inactive record) when a step of it may do more than advance a
    // leaf.
    bool describe(Action& action) {
        clear();
        if (describePart(action)) return true;
        fail();
        return false;
    }
    void clear() {
        drive_.kind = ActionDrive::Kind::None;
        drive_.hasOuter = false;
        drive_.plain = false;
        links_ = {};
        forever_ = false;
    }
    void fail() { drive_.kind = ActionDrive::Kind::None; }

    // For the descriptions: the part an action is at, the sequence or repeat
    // above it (false when the chain is too deep), and the leaf.
    bool describePart(Action& part) { return part.describeDrive(*this); }
    bool addOuter(ActionInterval& outer) {
        // One level keeps the record small; deeper chains step through the objects.
        if (drive_.hasOuter) return false;
        drive_.hasOuter = true;
        drive_.outerElapsed = outer.elapsed_;
        links_.outer = &outer;
        return true;
    }
    // For a record that already has `sequence` as its outer level.
    bool keepSequence(const ActionInterval& sequence) {
        drive_.outerElapsed = sequence.elapsed_;
        return true;
    }
    bool forever() const { return links_.hop == ActionDriveLinks::Hop::ForeverSequence; }
    // For a sequence's description: the part after the current one (see
    // ActionDriveLinks::next).
    void setFollowing(FiniteTimeAction* part, ActionDrive::Kind kind, std::size_t at) {
        links_.next = part;
        links_.nextKind = kind;
        links_.nextAt = static_cast<std::uint8_t>(at);
    }
    // A RepeatForever at the top of the chain.
    void enterForever() { forever_ = true; }
    // addOuter for a sequence (see ActionDriveLinks::hop).
    bool addSequence(ActionInterval& sequence) {
        if (!addOuter(sequence)) return false;
        links_.hop = forever_ ? ActionDriveLinks::Hop::ForeverSequence : ActionDriveLinks::Hop::Sequence;
        return true;
    }
    // True when the node's opacity setter is Node's own (see Node::madeAs).
    static bool setsOpacityPlainly(const Node& node) { return !node.ownOpacitySetter_; }
    void setLeaf(ActionDrive::Kind kind, ActionInterval& leaf, const LeafParams& params, bool plain) {
        drive_.kind = kind;
        drive_.plain = plain;
        drive_.duration = leaf.duration_;
        drive_.elapsed = leaf.elapsed_;
        drive_.inverseDuration = leaf.inverseDuration_;
        drive_.p = params;
        links_.leaf = &leaf;
    }

private:
    ActionDrive& drive_;
    ActionDriveLinks& links_;
    bool forever_ = false;
};

}  // namespace zen
