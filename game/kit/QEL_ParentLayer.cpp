#include "game/kit/QEL_ParentLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "engine/scene/touch.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_ToggleSprite.h"

QEL_ParentLayer::QEL_ParentLayer() {
    setTouchEnabled(true);
    winSize = zen::Director::instance().winSize();
}

QEL_ParentLayer::~QEL_ParentLayer() = default;

void QEL_ParentLayer::addClickedSprite(QEL_ClickSprite* sprite) {
    addClickedSprite(sprite, true);
}

void QEL_ParentLayer::addClickedSprite(QEL_ClickSprite* sprite, bool addAsChild) {
    clickSprites.emplace_back(sprite);
    if (addAsChild) addChild(sprite, 0);
}

void QEL_ParentLayer::removeClickedSprite(QEL_ClickSprite* sprite, bool removeChild) {
    // Keep the sprite alive until it is out of both the array and the tree.
    zen::Ref<QEL_ClickSprite> keep(sprite);
    auto it = std::find(clickSprites.begin(), clickSprites.end(), keep);
    if (it != clickSprites.end()) clickSprites.erase(it);
    if (removeChild && sprite->parent() == this) this->removeChild(sprite, true);
}

void QEL_ParentLayer::addToggle(QEL_ToggleSprite* toggle) {
    addToggle(toggle, true);
}

void QEL_ParentLayer::addToggle(QEL_ToggleSprite* toggle, bool addAsChild) {
    toggleSprites.emplace_back(toggle);
    if (addAsChild) addChild(toggle, 0);
}

namespace {

void appendSprite(QEL_ClickSprite* sprite, std::vector<zen::FocusTarget>& out) {
    if (!sprite || !zen::shownOnScreen(*sprite) || sprite->displayedOpacity() == 0) return;
    const zen::Size size = sprite->contentSize();
    const zen::Vec2 a = sprite->convertToWorldSpace({0, 0});
    const zen::Vec2 b = sprite->convertToWorldSpace({size.width, size.height});
    const zen::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    // The anchor: where the routing below measures distances from, so a
    // press there picks this sprite among overlapping ones.
    zen::Vec2 at = sprite->convertToWorldSpace(sprite->anchorPointInPoints());
    if (!sprite->isClicked(at)) at = {box.midX(), box.midY()};
    out.push_back({sprite, box, at});
}

}  // namespace

void QEL_ParentLayer::appendFocusTargets(std::vector<zen::FocusTarget>& out) const {
    if (!isRunning() || !isTouchEnabled() || !zen::shownOnScreen(*this)) return;
    const bool overlay = !focusOverlay_.empty();
    auto onOverlay = [this](const QEL_ClickSprite* s) {
        return std::find(focusOverlay_.begin(), focusOverlay_.end(), s) != focusOverlay_.end();
    };
    for (const auto& t : toggleSprites)
        if (!overlay && zen::shownOnScreen(*t)) appendSprite(t->getActiveSprite(), out);
    for (const auto& s : clickSprites) {
        if (overlay && !onOverlay(s.get())) continue;
        const std::size_t before = out.size();
        appendSprite(s.get(), out);
        if (out.size() > before && s.get() == preferredFocus_) out.back().preferred = true;
    }
}

void QEL_ParentLayer::onTouchesBegan(const std::vector<zen::Touch*>& touches) {
    if (!isVisible() || touches.empty()) return;
    touchBeganPoint = touches.front()->location();
}

void QEL_ParentLayer::onTouchesMoved(const std::vector<zen::Touch*>& touches) {
    if (!isVisible() || touches.empty()) return;
    const zen::Vec2 point = touches.front()->location();
    // A hover handler may stop actions or change registrations: walk a copy.
    const auto sprites = clickSprites;
    for (const auto& s : sprites) s->onHoverEffect(point);
}

void QEL_ParentLayer::onTouchesEnded(const std::vector<zen::Touch*>& touches) {
    if (!isVisible() || touches.empty()) return;
    const zen::Vec2 point = touches.front()->location();

    // A toggle's delegate may change registrations, or even leave the
    // screen: walk a copy and keep the layer alive until the end.
    zen::Ref<QEL_ParentLayer> keep(this);
    const auto toggles = toggleSprites;
    for (const auto& t : toggles) t->clicked(point);

    std::vector<zen::Ref<QEL_ClickSprite>> candidates;
    for (const auto& s : clickSprites)
        if (s->isClicked(point)) candidates.push_back(s);
    if (candidates.empty()) return;

    // Nearest anchor position wins; on a tie the one registered first.
    QEL_ClickSprite* chosen = candidates.front().get();
    float best = chosen->position().distance(point);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const float d = candidates[i]->position().distance(point);
        if (d < best) {
            best = d;
            chosen = candidates[i].get();
        }
    }
    if (chosen->isClicked(touchBeganPoint)) chosen->onTouchEnded(point);
}
