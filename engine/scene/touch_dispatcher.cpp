/*
 * Queues touch events and back key presses as they arrive and hands them out when deliver runs.
 * The queue is replayed in order: claimers are offered each new touch and hear of claimed ones at
 * once, while unclaimed touches are gathered into one set per phase. Layers then get the began,
 * moved, ended and cancelled sets in that order, followed by the back key presses. Active touches
 * persist between deliveries, so a finger's later events find its claimer.
 */
#include "engine/scene/touch_dispatcher.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/layer.h"

namespace zen {

void TouchDispatcher::touchBegan(int id, Vec2 p) {
    events_.push_back({Phase::Began, id, p});
}
void TouchDispatcher::touchMoved(int id, Vec2 p) {
    events_.push_back({Phase::Moved, id, p});
}
void TouchDispatcher::touchEnded(int id, Vec2 p) {
    events_.push_back({Phase::Ended, id, p});
}
void TouchDispatcher::touchCancelled(int id, Vec2 p) {
    events_.push_back({Phase::Cancelled, id, p});
}
void TouchDispatcher::backKeyPressed() {
    ++backPresses_;
}

void TouchDispatcher::addClaimer(TouchClaimer* claimer) {
    // Claimers are asked in the order added. They are not owned, so one must be removed before it
    // is destroyed.
    if (claimer && std::find(claimers_.begin(), claimers_.end(), claimer) == claimers_.end())
        claimers_.push_back(claimer);
}

void TouchDispatcher::removeClaimer(TouchClaimer* claimer) {
    std::erase(claimers_, claimer);
    // Touches it holds stay claimed, by nobody: their rest is dropped rather
    // than shown to layers that never saw them begin.
    for (Active& a : active_)
        if (a.claimer == claimer) a.orphaned = true;
}

TouchDispatcher::Active* TouchDispatcher::findActive(int id) {
    for (Active& a : active_)
        if (a.touch->id() == id) return &a;
    return nullptr;
}

void TouchDispatcher::finish(Active& active, Phase phase, Vec2 point) {
    Touch* touch = active.touch.get();
    // An end at the last known point must not count as a move, or previousLocation would collapse
    // onto location: after a move from 10 to 20, an end at 20 leaves previous at 10.
    if (touch->location() != point) touch->moveTo(point);
    if (active.orphaned) {
        // dropped
    } else if (active.claimer) {
        if (phase == Phase::Ended)
            active.claimer->claimedTouchEnded(touch);
        else
            active.claimer->claimedTouchCancelled(touch);
    } else {
        (phase == Phase::Ended ? ended_ : cancelled_).push_back(active.touch);
    }
    // Copied first, because the erase may free the touch; afterwards the caller's reference to the
    // entry is stale too.
    const int id = touch->id();
    std::erase_if(active_, [id](const Active& a) { return a.touch->id() == id; });
}

void TouchDispatcher::sortEvents() {
    // Runs all queued events through the bookkeeping (claims, locations) and
    // leaves the per-layer sets of this frame in began_ ... cancelled_.
    processing_.swap(events_);
    // Events queued by a claimer during this loop go into the other buffer and wait for the next
    // delivery.
    for (const Event& e : processing_) {
        Active* active = findActive(e.id);
        switch (e.phase) {
            case Phase::Began: {
                if (active) {
                    log("touch %d began while already down; the earlier one is cancelled", e.id);
                    // This erases the old entry, so an id stays unique in active_.
                    finish(*active, Phase::Cancelled, active->touch->location());
                }
                Ref<Touch> touch = make<Touch>(e.id, e.point);
                TouchClaimer* claimer = nullptr;
                // By index: a claimer may add or remove claimers while asked.
                for (std::size_t i = 0; i < claimers_.size(); ++i) {
                    if (claimers_[i]->claimTouch(touch.get())) {
                        claimer = claimers_[i];
                        break;
                    }
                }
                if (!claimer) began_.push_back(touch);
                active_.push_back({std::move(touch), claimer, false});
                break;
            }
            case Phase::Moved:
                if (!active) break;  // a move of a finger we never saw go down
                active->touch->moveTo(e.point);
                if (active->orphaned) break;
                if (active->claimer) {
                    active->claimer->claimedTouchMoved(active->touch.get());
                } else if (std::find(moved_.begin(), moved_.end(), active->touch) == moved_.end()) {
                    // Listed once however often it moves in a frame: moves to 5 and then 9 give
                    // layers one entry, at 9 with previous 5.
                    moved_.push_back(active->touch);
                }
                break;
            case Phase::Ended:
            case Phase::Cancelled:
                if (active) finish(*active, e.phase, e.point);
                break;
        }
    }
    processing_.clear();
}

// Parents come before their children and siblings follow draw order, so the back of layers_ is
// topmost. The references keep layers alive if a handler removes them from the tree.
void TouchDispatcher::collectLayers(Node* node) {
    if (Layer* layer = node->asLayer()) layers_.emplace_back(layer);
    for (Node* child : node->children()) collectLayers(child);
}

void TouchDispatcher::deliverSet(std::vector<Ref<Touch>>& set,
                                 void (Layer::*handler)(const std::vector<Touch*>&)) {
    if (set.empty()) return;
    view_.clear();
    for (const Ref<Touch>& t : set) view_.push_back(t.get());
    // A handler may disable or remove a later layer; ask each one in turn.
    for (const Ref<Layer>& layer : layers_)
        if (layer->isRunning() && layer->isTouchEnabled()) (layer.get()->*handler)(view_);
    set.clear();
}

void TouchDispatcher::deliverBackKey() {
    const auto listening = [](const Ref<Layer>& layer) {
        return layer->isRunning() && layer->isBackKeyEnabled();
    };
    // The topmost layer that asks for the press alone gets it alone.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (listening(*it) && (*it)->takesBackKeyAlone()) {
            const Ref<Layer> alone = *it;
            alone->onBackKey();
            return;
        }
    }
    for (const Ref<Layer>& layer : layers_)
        if (listening(layer)) layer->onBackKey();
}

void TouchDispatcher::deliver(Node* root) {
    if (!hasQueuedInput()) return;
    sortEvents();
    // Taken before the layers are called, so a press that a handler queues waits for the next
    // delivery.
    const unsigned presses = std::exchange(backPresses_, 0u);
    if (root) collectLayers(root);
    deliverSet(began_, &Layer::onTouchesBegan);
    deliverSet(moved_, &Layer::onTouchesMoved);
    deliverSet(ended_, &Layer::onTouchesEnded);
    deliverSet(cancelled_, &Layer::onTouchesCancelled);
    // Each press asks the same layer list afresh: if the first closes the top layer, the second
    // can reach those below.
    for (unsigned i = 0; i < presses; ++i) deliverBackKey();
    layers_.clear();
    view_.clear();
}

// Nobody is told about the touches dropped here, and claimers have to be added again. Later moves
// or ends of a finger still down find no entry and are ignored.
void TouchDispatcher::reset() {
    events_.clear();
    processing_.clear();
    backPresses_ = 0;
    active_.clear();
    claimers_.clear();
    layers_.clear();
    began_.clear();
    moved_.clear();
    ended_.clear();
    cancelled_.clear();
    view_.clear();
}

}  // namespace zen
