#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/action.h"

namespace zen {
namespace {

constexpr std::size_t kPrefetchAhead = 16;

}  // namespace

// Retained across its update: the update may remove the node from the tree
// and drop its last reference. (A hole's node never runs.)
inline void Scheduler::runUpdate(Node* node, float dt) {
    if (!node->steps()) return;
    node->retain();
    node->update(dt);
    node->release();
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::scheduleUpdate(Node* node) {
    assert(node);
    if (node->updateSlot_ >= 0) return;
    node->updateSlot_ = static_cast<std::int32_t>(updates_.size());
    updates_.push_back(node);
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (!node || node->updateSlot_ < 0) return;
    updates_[static_cast<std::size_t>(node->updateSlot_)] = hole_.get();
    node->updateSlot_ = -1;
    ++updateHoles_;
    // Closing holes one by one would make tearing down a big tree quadratic.
    if (!updating_ && updateHoles_ * 2 > updates_.size()) compactUpdates();
}

void Scheduler::compactUpdates() {
    if (updateHoles_ == 0) return;
    std::size_t out = 0;
    for (Node* n : updates_) {
        if (n == hole_.get()) continue;
        n->updateSlot_ = static_cast<std::int32_t>(out);
        updates_[out++] = n;
    }
    updates_.resize(out);
    updateHoles_ = 0;
}

Scheduler::Timer* Scheduler::findTimer(const Node* node, std::string_view key) const {
    for (const auto& t : timers_)
        if (t->node == node && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* node, std::string key, Node::TimerCallback callback, float interval,
                         unsigned times, float delay) {
    assert(node && callback);
    if (!node || !callback || times == 0) return;
    unschedule(node, key);
    auto timer = std::make_unique<Timer>();
    timer->node = node;
    timer->key = std::move(key);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->remaining = times;
    timer->waitingForDelay = timer->delay > 0.0f;
    timers_.push_back(std::move(timer));
    ++node->timerCount_;
}

void Scheduler::unschedule(Node* node, std::string_view key) {
    Timer* t = findTimer(node, key);
    if (!t) return;
    t->node = nullptr;
    --node->timerCount_;
    ++timerHoles_;
    if (!updating_ && timerHoles_ * 2 > timers_.size()) compactTimers();
}

bool Scheduler::isScheduled(const Node* node, std::string_view key) const {
    return findTimer(node, key) != nullptr;
}

void Scheduler::unscheduleAllCallbacks(Node* node) {
    if (!node || node->timerCount_ == 0) return;
    for (auto& t : timers_) {
        if (t->node != node) continue;
        t->node = nullptr;
        ++timerHoles_;
    }
    node->timerCount_ = 0;
    if (!updating_ && timerHoles_ * 2 > timers_.size()) compactTimers();
}

void Scheduler::compactTimers() {
    if (timerHoles_ == 0) return;
    // A timer's callback may be running further up the stack (it unscheduled
    // itself); its storage is freed only here, after the loop.
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->node == nullptr; });
    timerHoles_ = 0;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Entries appended during the loop are past `count`: they start next frame.
    const std::size_t count = updates_.size();
    // Two loops, so that the one that fetches ahead needs no bounds check.
    const std::size_t fetching = count > kPrefetchAhead ? count - kPrefetchAhead : 0;
    std::size_t next = 0;
    for (; next < fetching; ++next) {
        // The nodes lie all over the heap; fetching a few ahead hides the
        // wait (the second line holds a subclass's first fields).
        const auto* ahead = reinterpret_cast<const char*>(updates_[next + kPrefetchAhead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + sizeof(Node));
        runUpdate(updates_[next], dt);
    }
    for (; next < count; ++next) runUpdate(updates_[next], dt);

    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();
        Node* node = t->node;
        if (!node || !node->steps()) continue;
        t->elapsed += static_cast<double>(dt);
        t->sinceLastCall += static_cast<double>(dt);
        const double wait = static_cast<double>(t->waitingForDelay ? t->delay : t->interval);
        if (t->elapsed + kTimeEpsilon < wait) continue;
        const auto sinceLast = static_cast<float>(t->sinceLastCall);
        t->sinceLastCall = 0.0;
        t->elapsed = std::max(0.0, t->elapsed - wait);
        t->waitingForDelay = false;
        const bool last = t->remaining != Node::kRepeatForever && --t->remaining == 0;
        if (last) {
            t->node = nullptr;
            --node->timerCount_;
            ++timerHoles_;
        }
        node->retain();
        // The last call runs a moved-out copy: the callback may schedule the
        // same key again, which must not overwrite the running function.
        if (last) {
            Node::TimerCallback fn = std::move(t->callback);
            fn(sinceLast);
        } else {
            t->callback(sinceLast);
        }
        node->release();
    }
    updating_ = false;
    compactUpdates();
    compactTimers();
}

void Scheduler::clear() {
    for (Node* n : updates_) n->updateSlot_ = -1;
    updates_.clear();
    updateHoles_ = 0;
    for (auto& t : timers_)
        if (t->node) t->node->timerCount_ = 0;
    timers_.clear();
    timerHoles_ = 0;
}

}  // namespace zen
