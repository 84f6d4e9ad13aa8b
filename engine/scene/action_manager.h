#pragma once
// Steps the running actions of every node once per frame.
//
// Each node keeps its actions in its own contiguous array, in order of
// running; the manager keeps the list of nodes that have actions, in the
// order they got their first one. Removal during a step only clears a slot;
// the holes are closed after the pass, so starting and stopping actions from
// callbacks never disturbs the iteration. The stepped node and action are
// retained across the step.

#include <cstddef>
#include <cstdint>
#include <vector>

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

    // Stops the node's actions and drops it from the list; called by the
    // node's destructor, possibly in the middle of a pass.
    void forget(Node* target);

    // Stops every action of every node.
    void clear();
    std::size_t targetCount() const { return targets_.size() - targetHoles_; }

private:
    void removeSlot(Node* target, std::size_t index);
    void dropTargetIfIdle(Node* target);
    void compact();
    void compactIfSparse();

    std::vector<Node*> targets_;
    std::size_t targetHoles_ = 0;
    std::uint32_t frame_ = 0;
    bool updating_ = false;
    bool needsCompaction_ = false;
    std::size_t removedSinceCompaction_ = 0;
};

}  // namespace zen
