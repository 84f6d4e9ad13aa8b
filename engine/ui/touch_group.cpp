/*
 * Finds the widget under a touch and keeps the two paired until the touch ends. claimTouch
 * searches the tree through widgetAt and stores a claim by touch id; the later phases look that
 * claim up through take, so a widget goes on receiving a touch that has left its bounds.
 * Registration with the dispatcher follows onEnter and onExit. The focus queries use the same
 * search, so they agree with what a finger would hit.
 */
#include "engine/ui/touch_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "engine/ui/button.h"

namespace zen::ui {
namespace {

// Children draw over their parent and later siblings over earlier ones, so
// the search runs backwards and the children before the widget itself.
Widget* topmostAt(Node* node, Vec2 p) {
    const auto& kids = node->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Widget* w = topmostAt(*it, p)) return w;
    // Reached when no child took the point. Widgets that are not touch-enabled are looked through,
    // and hitTest turns down those in hidden branches.
    auto* w = dynamic_cast<Widget*>(node);
    return w && w->isTouchEnabled() && w->hitTest(p) ? w : nullptr;
}

void appendButtons(const Node& node, const TouchGroup& group, std::vector<FocusTarget>& out) {
    // Ends the walk for the whole subtree, since nothing below a hidden node is shown.
    if (!node.isVisible()) return;
    if (const auto* b = dynamic_cast<const Button*>(&node); b && b->isTouchEnabled()) {
        const Size size = b->contentSize();
        const Vec2 a = b->convertToWorldSpace({0, 0});
        const Vec2 c = b->convertToWorldSpace({size.width, size.height});
        // A mirrored or turned button can swap its corners in world space, hence the minima and
        // absolute differences.
        const Rect box(std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y));
        const Vec2 centre{box.midX(), box.midY()};
        if (group.widgetAt(centre) == b) out.push_back({const_cast<Button*>(b), box, centre});
    }
    for (const Node* child : node.children()) appendButtons(*child, group, out);
}

}  // namespace

TouchGroup* TouchGroup::create() {
    return autoreleased<TouchGroup>();
}

TouchGroup::~TouchGroup() {
    // For a group destroyed while still registered: the dispatcher must not keep a pointer to it.
    if (registered_) Director::instance().touchDispatcher().removeClaimer(this);
}

void TouchGroup::addWidget(Widget* widget) {
    addChild(widget);
}

Widget* TouchGroup::widgetAt(Vec2 worldPoint) const {
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Widget* w = topmostAt(*it, worldPoint)) return w;
    return nullptr;
}

void TouchGroup::onEnter() {
    Node::onEnter();
    if (!registered_) Director::instance().touchDispatcher().addClaimer(this);
    registered_ = true;
}

void TouchGroup::onExit() {
    if (registered_) Director::instance().touchDispatcher().removeClaimer(this);
    registered_ = false;
    // Later phases of these touches find no claim and reach no widget.
    claims_.clear();
    Node::onExit();
}

void TouchGroup::appendFocusTargets(std::vector<FocusTarget>& out) const {
    if (!isRunning() || !shownOnScreen(*this)) return;
    for (const Node* child : children()) appendButtons(*child, *this, out);
}

bool TouchGroup::takesTouchAt(Vec2 worldPoint) const {
    return isRunning() && shownOnScreen(*this) && widgetAt(worldPoint) != nullptr;
}

bool TouchGroup::claimTouch(Touch* touch) {
    if (!isVisible()) return false;
    // The Ref keeps the widget alive if its own handler takes it out of the tree.
    Ref<Widget> w(widgetAt(touch->location()));
    if (!w || !w->onTouchBegan(touch)) return false;
    claims_.push_back({touch->id(), w});
    return true;
}

// Returns a Ref by value, so the widget outlives its claim even when the handler empties claims_,
// as leaving the scene does. A touch without a claim gives an empty Ref, and the callers then do
// nothing.
Ref<Widget> TouchGroup::take(Touch* touch, bool finished) {
    for (auto it = claims_.begin(); it != claims_.end(); ++it) {
        if (it->id != touch->id()) continue;
        Ref<Widget> w = it->widget;
        if (finished) claims_.erase(it);
        return w;
    }
    return {};
}

void TouchGroup::claimedTouchMoved(Touch* touch) {
    if (Ref<Widget> w = take(touch, false)) w->onTouchMoved(touch);
}

void TouchGroup::claimedTouchEnded(Touch* touch) {
    if (Ref<Widget> w = take(touch, true)) w->onTouchEnded(touch);
}

void TouchGroup::claimedTouchCancelled(Touch* touch) {
    if (Ref<Widget> w = take(touch, true)) w->onTouchCancelled(touch);
}

}  // namespace zen::ui
