#pragma once
// Input from the backends, queued and handed out at the start of the next
// frame.
//
// Backends call touchBegan/Moved/Ended/Cancelled with a finger id and a
// design point, and backKeyPressed, on the frame thread. `deliver` then
// hands everything that arrived since the last frame to every running,
// touch-enabled layer of the scene, visiting layers depth-first in draw order
// (a parent before its children), as a phone's engine does:
//
//  - each touch that begins, ends or is cancelled is an event of its own, a
//    set of one touch, in the order it happened; a began shows the touch
//    where the finger went down, before any of its moves;
//  - the moves that arrived between two such events go out together, as one
//    set (in order of their first move; a touch moved several times appears
//    once, at its latest location), before the event that follows them.
//
// So a finger that goes down, moves and lifts within one frame gives began,
// moved, ended, and two fingers that land in one frame give two began
// events, in the order they landed. The layers are looked up again for every
// event: what one handler adds or removes counts for the next event.
// Then every running, back-key-enabled layer gets onBackKey() once per press,
// in the same order; but when such a layer says it takes the back key alone
// (an open panel), the last of those in that order gets the press and no
// other layer does.
//
// Touch claimers (UI widgets) are offered each began touch first, in order of
// registration; a claimed touch goes only to its claimer from then on.

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/layer.h"
#include "engine/scene/touch.h"

namespace zen {

class TouchClaimer {
public:
    // Return true to take the touch: its later moves, end or cancel come here
    // and no layer sees any of it.
    virtual bool claimTouch(Touch* touch) = 0;
    virtual void claimedTouchMoved(Touch* touch) { (void)touch; }
    virtual void claimedTouchEnded(Touch* touch) { (void)touch; }
    virtual void claimedTouchCancelled(Touch* touch) { (void)touch; }
    virtual ~TouchClaimer() = default;
};

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // --- Backend side -----------------------------------------------------
    void touchBegan(int id, Vec2 designPoint);
    void touchMoved(int id, Vec2 designPoint);
    void touchEnded(int id, Vec2 designPoint);
    void touchCancelled(int id, Vec2 designPoint);
    void backKeyPressed();

    // --- Claimers (not owned; remove before destruction) --------------------
    void addClaimer(TouchClaimer* claimer);
    void removeClaimer(TouchClaimer* claimer);

    // Delivers everything queued since the last call into the tree under
    // `root` (the running scene; null drops the input).
    void deliver(Node* root);

    // Fingers currently down.
    std::size_t activeTouchCount() const { return active_.size(); }
    bool hasQueuedInput() const { return !events_.empty() || backPresses_ > 0; }
    // Drops queued input, active touches and claimers.
    void reset();

    enum class Phase : std::uint8_t { Began, Moved, Ended, Cancelled };
    struct Event {
        Phase phase;
        int id;
        Vec2 point;
    };
    // What the next deliver() hands out: the touch events in the order they
    // arrived, then that many back-key presses.
    const std::vector<Event>& queuedTouches() const { return events_; }
    unsigned queuedBackPresses() const { return backPresses_; }

private:
    struct Active {
        Ref<Touch> touch;
        TouchClaimer* claimer;  // null: goes to layers
        bool orphaned;          // its claimer went away: the rest is dropped
    };

    void began(const Event& e);
    void moved(const Event& e);
    void finish(Active& active, Phase phase, Vec2 point);
    static void collectLayers(Node* node, std::vector<Ref<Layer>>& into);
    std::vector<Ref<Layer>> layers() const;
    void deliverSet(const std::vector<Ref<Touch>>& set, void (Layer::*handler)(const std::vector<Touch*>&));
    void deliverOne(const Ref<Touch>& touch, void (Layer::*handler)(const std::vector<Touch*>&));
    void flushMoves();
    void deliverBackKey();
    Active* findActive(int id);

    std::vector<Event> events_;
    std::vector<Event> processing_;
    unsigned backPresses_ = 0;
    std::vector<Active> active_;
    std::vector<TouchClaimer*> claimers_;

    // While delivering: the running scene, and the moves not yet handed out.
    Ref<Node> root_;
    std::vector<Ref<Touch>> moved_;
};

}  // namespace zen
