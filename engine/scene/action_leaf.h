#pragma once
// The engine's leaves: the interval actions that the action manager's
// records step (action_drive.h), and the one place where a record's kind is
// turned into its class.
//
// A leaf class L (action_interval.h) gives the record
//   LeafParams params() const;   its parameters, copied into the record
//   template <bool PlainOpacity>
//   static void apply(Node&, const LeafParams&, float t);
//                                its update at progress t from them, which
//                                its own update calls with its own
//                                parameters (PlainOpacity: see tryStepAs)
// and, where they differ from the defaults,
//   static constexpr bool kSetsOpacity;   its apply calls the node's opacity
//                                         setter (default: false)
//   static bool standsFor(const std::type_info&);
//                                the exact types stepped as L (default: L)
// and describes itself with describeLeaf. A new leaf is a value of
// ActionDrive::Kind and a case in visitLeaf.

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/action_drive.h"
#include "engine/scene/action_interval.h"

namespace zen {

// Calls visit.operator()<L>() with the leaf class L of `kind`, or
// otherwise() for None; both give the same type.
template <class Visit, class Otherwise>
constexpr decltype(auto) visitLeaf(ActionDrive::Kind kind, Visit&& visit, Otherwise&& otherwise) {
    using Kind = ActionDrive::Kind;
    switch (kind) {
        case Kind::MoveTo:
            return visit.template operator()<MoveTo>();
        case Kind::MoveBy:
            return visit.template operator()<MoveBy>();
        case Kind::ScaleTo:
            return visit.template operator()<ScaleTo>();
        case Kind::FadeTo:
            return visit.template operator()<FadeTo>();
        case Kind::Wait:
            return visit.template operator()<DelayTime>();
        case Kind::None:
        case Kind::End:
            break;
    }
    return otherwise();
}

// The first kind whose class passes test.operator()<L>() (None if none does).
template <class Test>
constexpr ActionDrive::Kind findLeafKind(Test&& test) {
    using Kind = ActionDrive::Kind;
    for (auto k = std::uint8_t{1}; k < static_cast<std::uint8_t>(Kind::End); ++k) {
        const auto kind = static_cast<Kind>(k);
        if (visitLeaf(kind, test, [] { return false; })) return kind;
    }
    return Kind::None;
}

template <class L>
inline constexpr ActionDrive::Kind kLeafKind = findLeafKind([]<class M>() { return std::is_same_v<M, L>; });

// True when an action of exactly this type steps as L.
template <class L>
bool standsFor(const std::type_info& type) {
    if constexpr (requires { L::standsFor(type); })
        return L::standsFor(type);
    else
        return type == typeid(L);
}

// The kind an action steps as when its type is exactly one of the leaves'.
inline ActionDrive::Kind leafKindOf(const Action& action) {
    const std::type_info& type = typeid(action);
    return findLeafKind([&]<class L>() { return standsFor<L>(type); });
}

// True when L's apply calls the node's opacity setter, which a node class
// may override (and run game code there).
template <class L>
inline constexpr bool kLeafSetsOpacity = [] {
    if constexpr (requires { L::kSetsOpacity; })
        return L::kSetsOpacity;
    else
        return false;
}();

// True when stepping a leaf of class L on `target` runs no game code.
template <class L>
bool stepsPlainly(const Node* target) {
    if constexpr (kLeafSetsOpacity<L>)
        return target && ActionDriveBuilder::setsOpacityPlainly(*target);
    else
        return true;
}

// The record of a running leaf known to be of a type L stands for.
template <class L>
void describeLeafKnown(L& leaf, ActionDriveBuilder& drive) {
    static_assert(kLeafKind<L> != ActionDrive::Kind::None, "a leaf without its case in visitLeaf");
    drive.setLeaf(kLeafKind<L>, leaf, leaf.params(), stepsPlainly<L>(leaf.target()));
}

// A leaf's describeDrive: only the types L stands for (a subclass may have
// changed what a step does), and only while it runs.
template <class L>
bool describeLeaf(L& leaf, ActionDriveBuilder& drive) {
    if (leaf.isDone() || !standsFor<L>(typeid(leaf))) return false;
    describeLeafKnown(leaf, drive);
    return true;
}

// ActionDrive::tryStepAs for the record's own kind (false for None).
inline bool tryStepLeaf(ActionDrive& drive, Node& target, double dt) {
    return visitLeaf(
        drive.kind, [&]<class L>() { return drive.tryStepAs<L>(target, dt); }, [] { return false; });
}

// The same for a record whose step runs no game code (ActionDrive::plain),
// with Node's own setters called directly; false for any other.
inline bool tryStepPlainLeaf(ActionDrive& drive, Node& target, double dt) {
    return visitLeaf(
        drive.kind,
        [&]<class L>() {
            // Only an opacity setter can make it run game code.
            if constexpr (kLeafSetsOpacity<L>)
                if (!drive.plain) return false;
            return drive.tryStepAs<L, true>(target, dt);
        },
        [] { return false; });
}

}  // namespace zen
