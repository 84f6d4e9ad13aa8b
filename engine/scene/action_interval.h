/*
 * Turns the progress of a running action into a position, scale or opacity on its node, or into
 * nothing while waiting. In the classes that change the node, startWithTarget runs the base start
 * and then stores the node's present value, update blends from that value, and describeKnown
 * copies the same numbers into a drive record. The action manager can then step the node from the
 * record without calling update. Starting must come first, because both update and the record read
 * start values that only startWithTarget fills in.
 */
#pragma once
// The basic interval actions: movement, scale, opacity and waiting. Start
// values are read from the node when the action starts. Their start, update
// and description are inline: a sequence moving on to its next part calls
// them directly (action_compound.h).

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/scene/action.h"
#include "engine/scene/action_drive.h"
#include "engine/scene/node.h"

namespace zen {

// Start and goal are absolute positions. The goal is fixed at construction, so a second run that
// begins at the goal has no distance left to cover.
class MoveTo : public ActionInterval {
public:
    friend struct Construct;
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        from_ = target->position();
    }
    void update(float t) override { target_->setPosition(lerp::moveTo(from_, to_, t)); }

protected:
    MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
    Vec2 from_;
    Vec2 to_;

private:
    // describeKnown is private and not virtual; friendship lets Sequence call it once it knows the
    // exact kind of its part.
    friend class Sequence;
    bool describeDrive(ActionDriveBuilder& drive) override;
    // The description of a running MoveTo known to be exactly one.
    void describeKnown(ActionDriveBuilder& drive) {
        drive.setLeaf(ActionDrive::Kind::MoveTo, *this, from_.x, from_.y, to_.x, to_.y);
    }
};

// Keeps an offset instead of a goal. Each start reads the position again, so a repeated run
// applies the offset from wherever the node stands then.
class MoveBy : public ActionInterval {
public:
    friend struct Construct;
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        from_ = target->position();
    }
    void update(float t) override { target_->setPosition(lerp::moveBy(from_, delta_, t)); }

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 from_;
    Vec2 delta_;

private:
    friend class Sequence;
    bool describeDrive(ActionDriveBuilder& drive) override;
    void describeKnown(ActionDriveBuilder& drive) {
        // The last pair is the offset, not the end point: from (10, 20) by (100, 0) the record
        // holds 10, 20, 100, 0.
        drive.setLeaf(ActionDrive::Kind::MoveBy, *this, from_.x, from_.y, delta_.x, delta_.y);
    }
};

class ScaleTo : public ActionInterval {
public:
    friend struct Construct;
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
    }
    void update(float t) override {
        target_->setScale(lerp::scaleTo(fromX_, toX_, t), lerp::scaleTo(fromY_, toY_, t));
    }

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
    // Placeholders until startWithTarget overwrites them with the node's own scale.
    float fromX_ = 1.0f, fromY_ = 1.0f;
    float toX_, toY_;

private:
    friend class Sequence;
    bool describeDrive(ActionDriveBuilder& drive) override;
    void describeKnown(ActionDriveBuilder& drive) {
        drive.setLeaf(ActionDrive::Kind::ScaleTo, *this, fromX_, fromY_, toX_, toY_);
    }
};

// Opacity from its value at the start to the goal; eased overshoot is
// clamped to 0–255.
class FadeTo : public ActionInterval {
public:
    friend struct Construct;
    // The goal is a byte, so a larger integer wraps on the way in: 300 arrives as 44.
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        from_ = target->opacity();
    }
    void update(float t) override {
        target_->setOpacity(lerp::fadeTo(static_cast<float>(from_), static_cast<float>(to_), t));
    }

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    std::uint8_t from_ = 255;
    std::uint8_t to_;

private:
    friend class Sequence;
    // Also describes FadeIn and FadeOut, which only fix the goal.
    bool describeDrive(ActionDriveBuilder& drive) override;
    void describeKnown(ActionDriveBuilder& drive) {
        // Opacity is a single number, so the second of each pair is zero: a fade from 200 to 50 is
        // recorded as 200, 0, 50, 0.
        drive.setLeaf(ActionDrive::Kind::FadeTo, *this, static_cast<float>(from_), 0.0f,
                      static_cast<float>(to_), 0.0f);
    }
};

// FadeTo 255.
class FadeIn : public FadeTo {
public:
    friend struct Construct;
    static FadeIn* create(float duration);

protected:
    // Only the goal is fixed. The fade begins at the node's present opacity, so a node to be faded
    // in from nothing must be set to 0 beforehand.
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// FadeTo 0.
class FadeOut : public FadeTo {
public:
    friend struct Construct;
    static FadeOut* create(float duration);

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public ActionInterval {
public:
    friend struct Construct;
    static DelayTime* create(float duration);
    void update(float) override {}

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}

private:
    friend class Sequence;
    bool describeDrive(ActionDriveBuilder& drive) override;
    void describeKnown(ActionDriveBuilder& drive) {
        // Waiting has no start or goal, so all four numbers are zero.
        drive.setLeaf(ActionDrive::Kind::Wait, *this, 0.0f, 0.0f, 0.0f, 0.0f);
    }
};

}  // namespace zen
