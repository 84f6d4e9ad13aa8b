#pragma once
// Per-frame updates and timed callbacks of nodes.
//
// The update list keeps the order of scheduling. Unscheduling leaves a hole
// (a node of the scheduler's own that never runs) that the loop skips (so it
// takes effect at once, also for nodes later in the same loop) and that is
// closed after the loop; each node knows its slot, so
// no removal searches the list. Nodes scheduled while the loop runs first
// update in the next frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace zen {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);

    // The callback gets the time since its previous call (since scheduling
    // for the first). At most one call per frame.
    void schedule(Node* node, std::string key, Node::TimerCallback callback, float interval, unsigned times,
                  float delay);
    void unschedule(Node* node, std::string_view key);
    bool isScheduled(const Node* node, std::string_view key) const;
    void unscheduleAllCallbacks(Node* node);

    // One frame: every scheduled update in order, then the timed callbacks
    // in order of scheduling.
    void update(float dt);

    // Drops every entry (nodes keep living).
    void clear();
    std::size_t updateCount() const { return updates_.size() - updateHoles_; }

private:
    struct Timer {
        Node* node = nullptr;  // null once unscheduled
        std::string key;
        Node::TimerCallback callback;
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned remaining = 0;
        bool waitingForDelay = false;
        double elapsed = 0.0;        // toward the delay or the next interval
        double sinceLastCall = 0.0;  // passed to the callback
    };

    static void runUpdate(Node* node, float dt);
    void compactUpdates();
    void compactTimers();
    Timer* findTimer(const Node* node, std::string_view key) const;

    // Stands in the update list for an unscheduled node: it never runs, so the
    // loop tests nothing more for it.
    Ref<Node> hole_ = make<Node>();
    std::vector<Node*> updates_;
    std::size_t updateHoles_ = 0;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::size_t timerHoles_ = 0;
    bool updating_ = false;
};

}  // namespace zen
