#pragma once
// One thumb on one play column, worked by a key, a shoulder button, a
// trigger or a stick. It gives the same touches a thumb would:
//
//  - tap target: pressing lands the thumb on the target; releasing lifts it;
//  - slider: pressing lands it on the knob; holding drags it toward the far
//    end of the track (away from the end the knob rests on; from between
//    the ends, toward the end the arrow shows) at a steady speed; releasing
//    lifts it where it is;
//  - stick: leaving the centre lands the thumb like a press; on a slider the
//    knob then follows the stick's deflection along the track, measured from
//    where it was caught toward the end the stick points at; back in the
//    centre the thumb lifts.
//
// The thumb belongs to the column it landed on: when that column goes (a
// swap, the end of the round) the thumb lifts, and a control still held
// does nothing more until it is pressed again. Two thumbs pressed in one
// frame land in that frame, each touch of its own, in the order pressed.

#include <cstdint>

#include "autoplay/column_view.h"
#include "engine/base/geometry.h"

namespace input {

struct Tuning {
    // The knob's whole travel, for a held press.
    float slideSeconds = 0.25f;
    // A stick counts as pushed from this deflection, and as back in the
    // centre below the lower one.
    float stickOn = 0.5f, stickOff = 0.3f;
    // Along a slider: deflection below `stickDead` leaves the knob where it
    // was caught, from `stickFull` on it is at the end.
    float stickDead = 0.25f, stickFull = 0.9f;
};

class ColumnFinger {
public:
    ColumnFinger(int touchId, const Tuning& tuning) : id_(touchId), tuning_(tuning) {}

    // A press-like control of this column went down or up. `view`: the
    // column on this side now, or null.
    void press(bool down, const autoplay::ColumnView* view);
    // The stick's deflection (x right, y down, as pads report it).
    void stick(zen::Vec2 deflection, const autoplay::ColumnView* view);
    // End of a frame of `dt` seconds: follows the column, drags a held
    // slider.
    void endOfFrame(const autoplay::ColumnView* view, float dt);
    // Lifts the thumb and forgets the held controls.
    void release();

    bool isDown() const { return owner_ != Owner::None; }
    zen::Vec2 location() const { return at_; }
    int touchId() const { return id_; }

private:
    enum class Owner { None, Press, Stick };
    void land(Owner owner, const autoplay::ColumnView& view);
    void lift();
    void moveTo(zen::Vec2 at);
    float stickAlongTrack() const;

    int id_;
    Tuning tuning_;
    int presses_ = 0;
    zen::Vec2 stick_{};
    bool stickPushed_ = false;

    Owner owner_ = Owner::None;
    const zen::Node* layer_ = nullptr;  // compared, never dereferenced
    autoplay::ColumnView::Kind kind_ = autoplay::ColumnView::Kind::Tap;
    zen::Vec2 at_{};
    float minY_ = 0, maxY_ = 0;  // slider: the knob's centre between these
    float caughtY_ = 0;
    float goalY_ = 0;  // slider: where a held press drags to
};

}  // namespace input
