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
    if (touch->location() != point) touch->moveTo(point);
    // Keeps the touch alive through its handlers once it leaves the list.
    const Ref<Touch> held = active.touch;
    const bool orphaned = active.orphaned;
    TouchClaimer* claimer = active.claimer;
    const int id = touch->id();
    std::erase_if(active_, [id](const Active& a) { return a.touch->id() == id; });
    if (orphaned) return;  // dropped
    if (claimer) {
        if (phase == Phase::Ended)
            claimer->claimedTouchEnded(touch);
        else
            claimer->claimedTouchCancelled(touch);
        return;
    }
    deliverOne(held, phase == Phase::Ended ? &Layer::onTouchesEnded : &Layer::onTouchesCancelled);
}

void TouchDispatcher::began(const Event& e) {
    if (Active* active = findActive(e.id)) {
        log("touch %d began while already down; the earlier one is cancelled", e.id);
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
    active_.push_back({touch, claimer, false});
    if (!claimer) deliverOne(touch, &Layer::onTouchesBegan);
}

void TouchDispatcher::moved(const Event& e) {
    Active* active = findActive(e.id);
    if (!active) return;  // a move of a finger we never saw go down
    active->touch->moveTo(e.point);
    if (active->orphaned) return;
    if (active->claimer) {
        active->claimer->claimedTouchMoved(active->touch.get());
    } else if (std::find(moved_.begin(), moved_.end(), active->touch) == moved_.end()) {
        moved_.push_back(active->touch);
    }
}

void TouchDispatcher::collectLayers(Node* node, std::vector<Ref<Layer>>& into) {
    if (Layer* layer = node->asLayer()) into.emplace_back(layer);
    for (Node* child : node->children()) collectLayers(child, into);
}

std::vector<Ref<Layer>> TouchDispatcher::layers() const {
    // The tree as it is now: an earlier event's handler may have changed it.
    std::vector<Ref<Layer>> list;
    if (root_) collectLayers(root_.get(), list);
    return list;
}

void TouchDispatcher::deliverSet(const std::vector<Ref<Touch>>& set,
                                 void (Layer::*handler)(const std::vector<Touch*>&)) {
    if (set.empty()) return;
    std::vector<Touch*> view;
    view.reserve(set.size());
    for (const Ref<Touch>& t : set) view.push_back(t.get());
    // A handler may disable or remove a later layer; ask each one in turn.
    for (const Ref<Layer>& layer : layers())
        if (layer->isRunning() && layer->isTouchEnabled()) (layer.get()->*handler)(view);
}

void TouchDispatcher::deliverOne(const Ref<Touch>& touch,
                                 void (Layer::*handler)(const std::vector<Touch*>&)) {
    deliverSet(std::vector<Ref<Touch>>{touch}, handler);
}

void TouchDispatcher::flushMoves() {
    if (moved_.empty()) return;
    std::vector<Ref<Touch>> set;
    set.swap(moved_);
    deliverSet(set, &Layer::onTouchesMoved);
}

void TouchDispatcher::deliverBackKey() {
    const std::vector<Ref<Layer>> layers = this->layers();
    const auto listening = [](const Ref<Layer>& layer) {
        return layer->isRunning() && layer->isBackKeyEnabled();
    };
    // The topmost layer that asks for the press alone gets it alone.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (listening(*it) && (*it)->takesBackKeyAlone()) {
            (*it)->onBackKey();  // the list keeps it alive
            return;
        }
    }
    for (const Ref<Layer>& layer : layers)
        if (listening(layer)) layer->onBackKey();
}

void TouchDispatcher::deliver(Node* root) {
    if (!hasQueuedInput()) return;
    root_ = Ref<Node>(root);
    processing_.swap(events_);
    // In the order they happened: a began or an end is an event of its own;
    // the moves between two of them go out together, as one set.
    // By index: nothing a handler does may invalidate the walk.
    for (std::size_t i = 0; i < processing_.size(); ++i) {
        const Event e = processing_[i];
        if (e.phase == Phase::Moved) {
            moved(e);
            continue;
        }
        // Whatever moved before this event reaches the layers first.
        flushMoves();
        if (e.phase == Phase::Began)
            began(e);
        else if (Active* active = findActive(e.id))
            finish(*active, e.phase, e.point);
    }
    processing_.clear();
    flushMoves();
    const unsigned presses = std::exchange(backPresses_, 0u);
    for (unsigned i = 0; i < presses; ++i) deliverBackKey();
    root_ = nullptr;
}

void TouchDispatcher::reset() {
    events_.clear();
    processing_.clear();
    backPresses_ = 0;
    active_.clear();
    claimers_.clear();
    moved_.clear();
}

}  // namespace zen
