#pragma once
// Steps the running actions of every node once per frame.
//
// The manager keeps one entry per node that has actions, in the order the
// nodes got their first one; each entry holds the node's running actions in
// order of running, the first of them inline, each with the record that lets
// most frames step it without visiting the action objects (action_drive.h).
// A frame of the usual one-action node therefore reads one entry of a
// contiguous array and writes the node.
//
// Removal during a step only clears a slot; the holes are closed after the
// pass, so starting and stopping actions from callbacks never disturbs the
// iteration. The stepped node is retained across any step that may run game
// code (a step through the objects, a fade), and references to actions
// removed during a pass are dropped after it, so no object whose code is
// running can be destroyed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/action_drive.h"

namespace zen {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Marks the start of a frame: actions added from now on wait for the next.
    void beginFrame() { ++frame_; }
    void update(float dt);

    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;

    // Called by the node when it starts or stops running, or is paused or
    // resumed.
    void nodeStateChanged(const Node& target);

    // Brings the elapsed times of the node's running action objects up to
    // date with the records.
    void writeBackTimes(const Node& target);

    // Stops the node's actions and drops it from the list; called by the
    // node's destructor, possibly in the middle of a pass.
    void forget(Node* target);

    // Stops every action of every node.
    void clear();

    // When a step ends the leaf of a sequence (run alone or forever), the
    // manager moves it on from the record where it can
    // (Sequence::endLeafInPlace) and describes the record again from the
    // sequence down; off, every such step goes through the actions' virtual
    // functions and the record is described from the top. Both give the same
    // result; the switch lets the two be compared.
    void setDirectSequenceSteps(bool on) { directSequenceSteps_ = on; }
    std::size_t targetCount() const { return targets_.size() - targetHoles_; }

private:
    // What a frame reads of a running action.
    struct Slot {
        ActionDrive drive;
        std::uint32_t startFrame = 0;  // frame of the manager in which it was run
        bool live = false;             // false once removed
    };
    // The rest, parallel to it.
    struct ColdSlot {
        Action* action = nullptr;  // owned reference; null once removed
        ActionDriveLinks links;
    };
    // What the pass checks of a node's entry before taking the short way;
    // read as one word.
    struct TargetFlags {
        bool live = false;        // the first slot holds an action
        bool more = false;        // the node has more slots than this one
        bool nodeActive = false;  // the node runs and is not paused
        // The first slot's action was run in this frame of the manager (and
        // waits for the next one). Set whenever that is so; cleared by the
        // pass once it is not, so that the usual entry is one test of the
        // word (a stale mark only sends the entry the long way once).
        bool fresh = false;
    };
    // One cache line: the node, its state and its first action, so that the
    // pass reads nothing of the node before writing it.
    struct Target {
        Node* node = nullptr;  // null once forgotten (and then not live)
        ActionDrive drive;
        std::uint32_t startFrame = 0;
        TargetFlags flags;
    };
    static_assert(sizeof(Target) <= 64, "a node's entry should fit a cache line");
    struct Extra {
        Slot hot;
        ColdSlot cold;
    };
    // Parallel to targets_.
    struct TargetRest {
        ColdSlot first;
        std::uint32_t count = 0;  // slots in use, holes included
        std::vector<Extra> more;  // slots 1 and up
    };
    // A slot, wherever its parts are kept.
    struct SlotRef {
        ActionDrive& drive;
        std::uint32_t& startFrame;
        bool& live;
        ColdSlot& cold;
    };

    std::int32_t indexOf(const Node* target) const;
    SlotRef slot(std::size_t ti, std::size_t i);
    void describe(SlotRef s);
    static bool isAlone(const Target& entry);
    template <class Leaf>
    Target* stepPlainRun(Target* first, Target* at, Target* end, double dt);
    bool endLeafInPlace(Target& entry, std::size_t ti, double dt);
    void stepEntry(std::size_t ti, float dt);
    void stepTarget(std::size_t ti, Node* node, float dt);
    void stepSlow(std::size_t ti, std::size_t ai, Node* node, float dt);
    void removeSlot(Node* target, SlotRef s);
    void removeSlots(Node* target);
    void dropEntry(std::size_t ti);
    void releaseDropped();
    void compact();
    void compactIfSparse();

    std::vector<Target> targets_;
    std::vector<TargetRest> rest_;
    std::vector<Ref<Action>> released_;  // removed during the pass; released after it
    std::size_t targetHoles_ = 0;
    std::uint32_t frame_ = 0;
    bool updating_ = false;
    bool needsCompaction_ = false;
    bool directSequenceSteps_ = true;
    std::size_t removedSinceCompaction_ = 0;
};

}  // namespace zen
