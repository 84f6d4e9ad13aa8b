#pragma once
// Input from the backends, queued and handed out at the start of the next
// frame.
//
// Backends call touchBegan/Moved/Ended/Cancelled with a finger id and a
// design point, and backKeyPressed, on the frame thread. `deliver` then
// gives, in this order, the sets of touches that began, moved, ended and were
// cancelled since the last frame (each in order of arrival; a touch moved
// several times appears once, at its latest location) to every running,
// touch-enabled layer of the scene, visiting layers depth-first in draw order
// (a parent before its children). Then every running, back-key-enabled layer
// gets onBackKey() once per press, in the same order; but when such a layer
// says it takes the back key alone (an open panel), the last of those in
// that order gets the press and no other layer does.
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

private:
    enum class Phase : std::uint8_t { Began, Moved, Ended, Cancelled };
    struct Event {
        Phase phase;
        int id;
        Vec2 point;
    };
    struct Active {
        Ref<Touch> touch;
        TouchClaimer* claimer;  // null: goes to layers
        bool orphaned;          // its claimer went away: the rest is dropped
    };

    void sortEvents();
    void finish(Active& active, Phase phase, Vec2 point);
    void collectLayers(Node* node);
    void deliverSet(std::vector<Ref<Touch>>& set, void (Layer::*handler)(const std::vector<Touch*>&));
    void deliverBackKey();
    Active* findActive(int id);

    std::vector<Event> events_;
    std::vector<Event> processing_;
    unsigned backPresses_ = 0;
    std::vector<Active> active_;
    std::vector<TouchClaimer*> claimers_;

    // Reused every frame.
    std::vector<Ref<Layer>> layers_;
    std::vector<Ref<Touch>> began_, moved_, ended_, cancelled_;
    std::vector<Touch*> view_;
};

}  // namespace zen
