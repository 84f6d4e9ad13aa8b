#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/scene/action.h"
#include "engine/scene/director.h"

namespace zen {
namespace {

// Global so that a node re-inserted with a new z lands after every sibling
// of that z, whichever parent it had before.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

std::uint8_t multiplyOpacity(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A node can die without cleanup (its last holder dropped it outside the
    // tree); make sure no list still points at it.
    if (updateSlot_ >= 0 || timerCount_ > 0) {
        Scheduler& s = Director::instance().scheduler();
        s.unscheduleUpdate(this);
        s.unscheduleAllCallbacks(this);
    }
    if (actionTargetSlot_ >= 0) Director::instance().actionManager().forget(this);
    for (Ref<Node>& child : children_) {
        child->parent_ = nullptr;
        child.reset();
    }
}

// --- Geometry ---------------------------------------------------------------

void Node::setAnchorPoint(Vec2 anchor) {
    if (!(anchor == anchor_)) noteSceneChange();
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::anchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setPositionIgnoresAnchor(bool ignore) {
    if (ignore != positionIgnoresAnchor_) noteSceneChange();
    positionIgnoresAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    if (!(size == contentSize_)) noteSceneChange();
    contentSize_ = size;
    markTransformDirty();
}

void Node::setRotation(float degreesClockwise) {
    if (!(degreesClockwise == rotation_)) noteSceneChange();
    rotation_ = degreesClockwise;
    markTransformDirty();
}

// --- Appearance -------------------------------------------------------------

std::uint8_t Node::displayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) return multiplyOpacity(opacity_, parent_->displayedOpacity());
    return opacity_;
}

Color3B Node::displayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        const Color3B p = parent_->displayedColor();
        return {multiplyOpacity(color_.r, p.r), multiplyOpacity(color_.g, p.g),
                multiplyOpacity(color_.b, p.b)};
    }
    return color_;
}

// --- Tree -------------------------------------------------------------------

void Node::insertChildSorted(Ref<Node> child) {
    // Children stay sorted by (z, arrival); a newcomer has the newest arrival,
    // so it goes after every sibling of its z.
    const auto at = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                                     [](int z, const Ref<Node>& n) { return z < n->localZOrder_; });
    children_.insert(at, std::move(child));
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    noteSceneChange();
    localZOrder_ = z;
    arrival_ = nextArrival();
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    // The parent's reference moves along: it may be the only one.
    Ref<Node> self = std::move(*at);
    siblings.erase(at);
    parent_->insertChildSorted(std::move(self));
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this || child->parent_) {
        assert(false && "addChild: null, self, or a child that already has a parent");
        log("addChild: refused a %s node", child ? "parented" : "null");
        return;
    }
    noteSceneChange();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = nextArrival();
    insertChildSorted(Ref<Node>(child));
    if (activity_.running) child->onEnter();
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // The parent's reference keeps the child alive through its own exit and
    // clean-up, and is dropped last.
    noteSceneChange();
    const Ref<Node> child = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->activity_.running) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Handlers of onExit may touch the list; take from the back until empty.
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const Ref<Node>& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const Ref<Node>& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// --- Transforms -------------------------------------------------------------

const Affine& Node::nodeToParentTransform() const {
    if (!transformDirty_) return toParent_;
    // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    // Most nodes never turn; moving ones get here every frame, and the
    // trigonometry would be most of the cost.
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float c = rotation_ == 0.0f ? 1.0f : static_cast<float>(std::cos(radians));
    const float s = rotation_ == 0.0f ? 0.0f : static_cast<float>(std::sin(radians));
    Affine t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    const Vec2 pivot = anchorPointInPoints();
    // Where the pivot ends up in the parent: at `position`, or at
    // position + pivot when the anchor does not move the node.
    const Vec2 pivotAt = positionIgnoresAnchor_ ? position_ + pivot : position_;
    t.tx = pivotAt.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = pivotAt.y - (t.b * pivot.x + t.d * pivot.y);
    toParent_ = t;
    transformDirty_ = false;
    return toParent_;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    const Affine& t = nodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                             t.apply({0, contentSize_.height}),
                             t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- Life cycle -------------------------------------------------------------

void Node::onEnter() {
    activity_.running = true;
    activityChanged();
    // A child's onEnter may add or remove siblings: walk a snapshot.
    const std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& c : snapshot)
        if (c->parent_ == this && !c->activity_.running) c->onEnter();
}

void Node::onExit() {
    const std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& c : snapshot)
        if (c->parent_ == this && c->activity_.running) c->onExit();
    activity_.running = false;
    activityChanged();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    const std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& c : snapshot) c->cleanup();
}

// --- Updates and timed callbacks --------------------------------------------

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (updateSlot_ >= 0) Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::string key, TimerCallback callback, float interval, unsigned times, float delay) {
    Director::instance().scheduler().schedule(this, std::move(key), std::move(callback), interval, times,
                                              delay);
}

void Node::scheduleOnce(std::string key, TimerCallback callback, float delay) {
    schedule(std::move(key), std::move(callback), 0.0f, 1, delay);
}

void Node::unschedule(std::string_view key) {
    if (timerCount_ > 0) Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(std::string_view key) const {
    return timerCount_ > 0 && Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (timerCount_ > 0) Director::instance().scheduler().unscheduleAllCallbacks(this);
}

void Node::pause() {
    activity_.paused = true;
    activityChanged();
}

void Node::resume() {
    activity_.paused = false;
    activityChanged();
}

void Node::activityChanged() {
    // The action manager keeps its own copy, so that its pass need not read
    // the node before writing it.
    if (actionTargetSlot_ >= 0) Director::instance().actionManager().nodeStateChanged(*this);
}

// --- Actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        assert(false && "runAction: null action");
        return nullptr;
    }
    Director::instance().actionManager().add(action, this);
    return action;
}

void Node::stopAllActions() {
    if (liveActions_ > 0) Director::instance().actionManager().removeAll(this);
}

void Node::stopAction(Action* action) {
    if (action && action->target() == this) Director::instance().actionManager().remove(action);
}

void Node::stopActionByTag(int tag) {
    if (liveActions_ > 0) Director::instance().actionManager().removeByTag(this, tag);
}

Action* Node::getActionByTag(int tag) const {
    return liveActions_ > 0 ? Director::instance().actionManager().getByTag(this, tag) : nullptr;
}

// --- Grid effects -----------------------------------------------------------

GridState& Node::ensureGrid(int columns, int rows) {
    // The caller moves the grid's points next.
    noteSceneChange();
    if (!grid_) grid_ = std::make_unique<GridState>();
    if (grid_->columns != columns || grid_->rows != rows) grid_->resize(columns, rows);
    return *grid_;
}

}  // namespace zen
