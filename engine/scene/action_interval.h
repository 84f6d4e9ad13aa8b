#pragma once
// The basic interval actions: movement, scale, opacity and waiting. Start
// values are read from the node when the action starts. They are the
// engine's leaves (action_leaf.h): each keeps its parameters as the
// manager's record does (`params`) and applies them at a progress in one
// function (`apply`), which its own update calls and the record calls
// directly. Their start, update and apply are inline: a sequence moving on
// to its next part calls them directly (action_compound.h).

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "engine/base/geometry.h"
#include "engine/scene/action.h"
#include "engine/scene/action_drive.h"
#include "engine/scene/node.h"

namespace zen {

class MoveTo : public ActionInterval {
public:
    friend struct Construct;
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        from_ = target->position();
    }
    void update(float t) override { apply(*target_, params(), t); }

    LeafParams params() const { return {from_.x, from_.y, to_.x, to_.y}; }
    template <bool PlainOpacity = false>
    static void apply(Node& node, const LeafParams& p, float t) {
        const Vec2 from{p[0], p[1]};
        const Vec2 to{p[2], p[3]};
        node.setPosition(from + (to - from) * t);
    }

protected:
    MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
    Vec2 from_;
    Vec2 to_;

private:
    bool describeDrive(ActionDriveBuilder& drive) override;
};

class MoveBy : public ActionInterval {
public:
    friend struct Construct;
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        from_ = target->position();
    }
    void update(float t) override { apply(*target_, params(), t); }

    LeafParams params() const { return {from_.x, from_.y, delta_.x, delta_.y}; }
    template <bool PlainOpacity = false>
    static void apply(Node& node, const LeafParams& p, float t) {
        node.setPosition(Vec2{p[0], p[1]} + Vec2{p[2], p[3]} * t);
    }

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 from_;
    Vec2 delta_;

private:
    bool describeDrive(ActionDriveBuilder& drive) override;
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
    void update(float t) override { apply(*target_, params(), t); }

    LeafParams params() const { return {fromX_, fromY_, toX_, toY_}; }
    template <bool PlainOpacity = false>
    static void apply(Node& node, const LeafParams& p, float t) {
        node.setScale(p[0] + (p[2] - p[0]) * t, p[1] + (p[3] - p[1]) * t);
    }

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
    // Placeholders until startWithTarget overwrites them with the node's own scale.
    float fromX_ = 1.0f, fromY_ = 1.0f;
    float toX_, toY_;

private:
    bool describeDrive(ActionDriveBuilder& drive) override;
};

// Opacity from its value at the start to the goal; eased overshoot is
// clamped to 0–255.
class FadeTo : public ActionInterval {
public:
    friend struct Construct;
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        from_ = target->opacity();
    }
    void update(float t) override { apply(*target_, params(), t); }

    // Its step calls the node's opacity setter, which a node class may
    // override (and run game code there).
    static constexpr bool kSetsOpacity = true;
    // Also stands for FadeIn and FadeOut, which only fix the goal.
    static bool standsFor(const std::type_info& type);
    LeafParams params() const { return {static_cast<float>(from_), 0.0f, static_cast<float>(to_), 0.0f}; }
    template <bool PlainOpacity = false>
    static void apply(Node& node, const LeafParams& p, float t) {
        const float value = p[0] + (p[2] - p[0]) * t;
        // Rounded half up; the clamp keeps eased overshoot in range, and in
        // 0..255 adding 0.5 is the rounding the recorded traces were made with.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        const auto opacity = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
        if constexpr (PlainOpacity)
            node.Node::setOpacity(opacity);
        else
            node.setOpacity(opacity);
    }

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    std::uint8_t from_ = 255;
    std::uint8_t to_;

private:
    bool describeDrive(ActionDriveBuilder& drive) override;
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

inline bool FadeTo::standsFor(const std::type_info& type) {
    return type == typeid(FadeTo) || type == typeid(FadeIn) || type == typeid(FadeOut);
}

class DelayTime : public ActionInterval {
public:
    friend struct Construct;
    static DelayTime* create(float duration);
    void update(float) override {}

    LeafParams params() const { return {}; }
    template <bool PlainOpacity = false>
    static void apply(Node&, const LeafParams&, float) {}

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}

private:
    bool describeDrive(ActionDriveBuilder& drive) override;
};

}  // namespace zen
