#include "engine/scene/action_manager.h"

#include <cassert>

#include "engine/base/log.h"
#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace zen {

ActionManager::~ActionManager() { clear(); }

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
        targets_.push_back(target);
    }
    target->actions_.push_back({action, frame_});
    ++target->liveActions_;
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Node* target, std::size_t index) {
    Action* action = target->actions_[index].action;
    target->actions_[index].action = nullptr;
    --target->liveActions_;
    needsCompaction_ = true;
    ++removedSinceCompaction_;
    // stop() may run user code (a grid drop, a part's stop); the slot is
    // already empty, so nothing can stop this action twice.
    action->stop();
    action->release();
}

void ActionManager::remove(Action* action) {
    Node* target = action ? action->target() : nullptr;
    if (!target) return;
    for (std::size_t i = 0; i < target->actions_.size(); ++i) {
        if (target->actions_[i].action == action) {
            removeSlot(target, i);
            break;
        }
    }
    if (!updating_) compactIfSparse();
}

void ActionManager::removeAll(Node* target) {
    if (!target) return;
    for (std::size_t i = 0; i < target->actions_.size(); ++i)
        if (target->actions_[i].action) removeSlot(target, i);
    if (!updating_) compactIfSparse();
}

void ActionManager::removeByTag(Node* target, int tag) {
    if (!target) return;
    for (std::size_t i = 0; i < target->actions_.size(); ++i) {
        Action* a = target->actions_[i].action;
        if (a && a->tag() == tag) {
            removeSlot(target, i);
            break;
        }
    }
    if (!updating_) compactIfSparse();
}

void ActionManager::forget(Node* target) {
    for (std::size_t i = 0; i < target->actions_.size(); ++i)
        if (target->actions_[i].action) removeSlot(target, i);
    if (target->actionTargetSlot_ >= 0) {
        targets_[static_cast<std::size_t>(target->actionTargetSlot_)] = nullptr;
        target->actionTargetSlot_ = -1;
        ++targetHoles_;
        needsCompaction_ = true;
    }
    target->actions_.clear();
    if (!updating_) compactIfSparse();
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    if (!target) return nullptr;
    for (const auto& slot : target->actions_)
        if (slot.action && slot.action->tag() == tag) return slot.action;
    return nullptr;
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
    for (Node* node : targets_) {
        if (!node) continue;
        if (node->liveActions_ != node->actions_.size()) {
            std::erase_if(node->actions_, [](const Node::ActionSlot& s) { return s.action == nullptr; });
        }
        if (node->actions_.empty()) {
            node->actionTargetSlot_ = -1;
            continue;
        }
        node->actionTargetSlot_ = static_cast<std::int32_t>(out);
        targets_[out++] = node;
    }
    targets_.resize(out);
    targetHoles_ = 0;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::uint32_t frame = frame_;
    // Targets appended during the pass only have actions of this frame, which
    // wait for the next one anyway.
    const std::size_t targetCount = targets_.size();
    for (std::size_t ti = 0; ti < targetCount; ++ti) {
        Node* node = targets_[ti];
        if (!node || !node->running_ || node->paused_ || node->liveActions_ == 0) continue;
        node->retain();
        // Re-read size and slot each time: a step may run or stop actions.
        for (std::size_t ai = 0; ai < node->actions_.size(); ++ai) {
            const Node::ActionSlot slot = node->actions_[ai];
            Action* action = slot.action;
            if (!action || slot.startFrame == frame) continue;
            action->retain();
            action->step(dt);
            if (node->actions_.size() > ai && node->actions_[ai].action == action && action->isDone())
                removeSlot(node, ai);
            action->release();
            // The node may have been paused or left the scene in a callback.
            if (!node->running_ || node->paused_) break;
        }
        node->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::clear() {
    for (Node* node : targets_) {
        if (!node) continue;
        for (std::size_t i = 0; i < node->actions_.size(); ++i)
            if (node->actions_[i].action) removeSlot(node, i);
        node->actions_.clear();
        node->actionTargetSlot_ = -1;
    }
    targets_.clear();
    targetHoles_ = 0;
    needsCompaction_ = false;
}

}  // namespace zen
