#pragma once
// The scene-graph node: a transform, an appearance, children in draw order,
// per-frame updates, timed callbacks and running actions.
//
// Lifetime: a parent holds one reference to each child. Creators either keep
// a Ref<> (`make<T>()`) or create the node autoreleased (`autoreleased<T>()`)
// and hand it to a parent before the end of the frame (engine/base/object.h).
//
// Semantics worth knowing (docs/engine.md has the whole list):
// - Coordinates are design points, origin bottom-left, y up. Rotation is in
//   degrees, clockwise-positive. Negative scale mirrors.
// - The anchor point (fractions of the content size) is the pivot of scale
//   and rotation and, unless `positionIgnoresAnchor`, the point that sits at
//   `position` in the parent. Node: (0,0).
// - Children are kept sorted by local z-order; among equal z, by the order in
//   which they were added (or last given a new z). Sorting happens only when a
//   z-order changes, never per frame.
// - A node is *running* while it is part of the running scene. Updates,
//   timed callbacks and actions advance only for running, unpaused nodes.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/grid_state.h"
#include "engine/scene/scene_changes.h"

namespace zen {

class Action;
class ActionManager;
class Scheduler;
class Layer;
class Sprite;
class DrawContext;

class Node : public Object {
public:
    static constexpr int kNoTag = -1;
    static constexpr unsigned kRepeatForever = ~0u;
    using TimerCallback = std::function<void(float dt)>;

    Node();

    // Short name of the class for tree dumps: "Node", "Scene", "Layer", ...
    virtual const char* typeName() const { return "Node"; }
    // Saves a dynamic_cast in the touch dispatcher's tree walk.
    virtual Layer* asLayer() { return nullptr; }
    // The same for walks that look for sprites (the autoplay bot's, every
    // frame): a failed dynamic_cast climbs the whole class hierarchy.
    virtual const Sprite* asSprite() const { return nullptr; }

    // --- Geometry ---------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) {
        position_ = p;
        transformDirty_ = true;
        noteSceneChange();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor);
    // Anchor in points: anchorPoint × contentSize.
    Vec2 anchorPointInPoints() const;
    // When true, `position` is where the node's origin lies and the anchor is
    // only the pivot of scale and rotation (layers and scenes do this).
    bool positionIgnoresAnchor() const { return positionIgnoresAnchor_; }
    void setPositionIgnoresAnchor(bool ignore);

    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The x scale; meaningful when both are equal.
    float scale() const { return scaleX_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        transformDirty_ = true;
        noteSceneChange();
    }
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }

    float rotation() const { return rotation_; }
    void setRotation(float degreesClockwise);

    // --- Appearance -------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) {
        if (visible != visible_) noteSceneChange();
        visible_ = visible;
    }

    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) {
        if (opacity != opacity_) noteSceneChange();
        opacity_ = opacity;
    }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) {
        if (color != color_) noteSceneChange();
        color_ = color;
    }
    // When a node cascades, its children's displayed opacity (colour) is their
    // own multiplied by this node's displayed one. Off by default.
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) {
        if (on != cascadeOpacity_) noteSceneChange();
        cascadeOpacity_ = on;
    }
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadeColor(bool on) {
        if (on != cascadeColor_) noteSceneChange();
        cascadeColor_ = on;
    }
    std::uint8_t displayedOpacity() const;
    Color3B displayedColor() const;

    // --- Identity ---------------------------------------------------------
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Tree -------------------------------------------------------------
    int localZOrder() const { return localZOrder_; }
    // A new z puts the node after its siblings of that z.
    void setLocalZOrder(int z);

    // The child must not have a parent. It starts running at once when this
    // node is running.
    void addChild(Node* child, int localZOrder = 0, int tag = kNoTag);
    // `cleanup` stops the child's actions and callbacks (recursively). Without
    // it they resume when the child is added to a running tree again.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    // In draw order: ascending z, then order of arrival. A live view: it
    // follows the list as children come and go.
    RefListView<Node> children() const { return RefListView<Node>(children_); }
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    // First child with that tag / name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;

    // --- Transforms -------------------------------------------------------
    // Maps this node's space into its parent's. Cached until a geometry
    // property changes.
    const Affine& nodeToParentTransform() const;
    Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle (0,0)–contentSize mapped into the parent's space
    // (axis-aligned hull).
    Rect boundingBox() const;

    // --- Life cycle -------------------------------------------------------
    bool isRunning() const { return activity_.running; }
    // Called when the node joins / leaves the running scene; overrides must
    // call the base version, which recurses into the children.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action, update and timed callback of this node and of its
    // descendants.
    virtual void cleanup();

    // --- Updates and timed callbacks ---------------------------------------
    // `update(dt)` then runs every frame, in order of scheduling; scheduling
    // twice keeps the first place. Unscheduling takes effect immediately.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateSlot_ >= 0; }
    virtual void update(float dt) { (void)dt; }

    // Calls `callback` first after `delay` seconds, then every `interval`
    // seconds (0: every frame), `times` times in all. A key that is already
    // scheduled on this node is replaced.
    void schedule(std::string key, TimerCallback callback, float interval = 0.0f,
                  unsigned times = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(std::string key, TimerCallback callback, float delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();

    // Pauses this node's updates, timed callbacks and actions (not its
    // children's).
    void pause();
    void resume();
    bool isPaused() const { return activity_.paused; }

    // --- Actions ----------------------------------------------------------
    // Retains and starts the action; it first advances in the next frame.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const { return liveActions_; }

    // --- Grid effects -----------------------------------------------------
    // Vertex displacements set by grid actions; null when none is active.
    const GridState* grid() const { return grid_.get(); }
    GridState& ensureGrid(int columns, int rows);
    void dropGrid() {
        grid_.reset();
        noteSceneChange();
    }

    // --- Drawing ----------------------------------------------------------
    // Called by the renderer for each visible node in draw order; the base
    // node draws nothing. Kinds the renderer knows (sprites, labels, colour
    // layers) are drawn by it; others append to the context's draw list.
    virtual void draw(DrawContext& context, const Affine& nodeToWorld) {
        (void)context;
        (void)nodeToWorld;
    }

protected:
    ~Node() override;

private:
    friend class ActionManager;
    friend class ActionDriveBuilder;
    friend class Scheduler;
    friend struct Construct;

    // Called by Construct once a node of type T exists: a T that neither
    // declares nor inherits an opacity setter of its own sets opacity as
    // Node does, so the action manager may step its fades without a virtual
    // call (and without the care a call into game code needs). A class whose
    // setter is overloaded or not accessible here counts as its own.
    template <class T>
    void madeAs() {
        ownOpacitySetter_ = !requires {
            { &T::setOpacity } -> std::same_as<void (Node::*)(std::uint8_t)>;
        };
    }

    // Running and not paused: its updates, callbacks and actions advance.
    bool steps() const {
        return __builtin_bit_cast(std::uint16_t, activity_) ==
               __builtin_bit_cast(std::uint16_t, Activity{true, false});
    }
    void markTransformDirty() { transformDirty_ = true; }
    void activityChanged();
    void insertChildSorted(Ref<Node> child);
    void detachChild(std::size_t index, bool cleanup);

    // Hot fields first, next to the vtable pointer and the reference count:
    // the per-frame loops read the flags and write the geometry. Flags and
    // geometry take bytes 12 to 32 of the object, so that for three of the
    // four 16-byte placements malloc gives, they share one cache line.
    // Running and paused, read together by the per-frame loops (steps()).
    struct Activity {
        bool running = false;
        bool paused = false;
    };
    Activity activity_;
    mutable bool transformDirty_ = true;
    std::uint8_t opacity_ = 255;
    Vec2 position_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    std::uint32_t liveActions_ = 0;
    std::int32_t updateSlot_ = -1;        // index in the scheduler's update list
    std::int32_t actionTargetSlot_ = -1;  // index in the action manager's list
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool positionIgnoresAnchor_ = false;

    std::uint32_t timerCount_ = 0;
    float rotation_ = 0.0f;
    Vec2 anchor_;
    Size contentSize_;
    mutable Affine toParent_;
    Color3B color_ = kWhite;
    // True unless the node was made by Construct as a type whose opacity
    // setter is Node's (madeAs).
    bool ownOpacitySetter_ = true;

    int localZOrder_ = 0;
    std::uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::unique_ptr<GridState> grid_;
};

}  // namespace zen
