#include "game/kit/QEL_ToggleSprite.h"

#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_ToggleSpriteDelegate.h"

QEL_ToggleSprite::QEL_ToggleSprite() = default;

QEL_ToggleSprite::~QEL_ToggleSprite() = default;

void QEL_ToggleSprite::addChild(QEL_ClickSprite* sprite) {
    zen::Node::addChild(sprite, 0);
    sprites.emplace_back(sprite);
    setActiveIndex(activeIndex);
}

void QEL_ToggleSprite::setActiveIndex(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    activeIndex = index;
    for (const auto& s : sprites) s->setVisible(false);
    sprites[static_cast<std::size_t>(index)]->setVisible(true);
}

QEL_ClickSprite* QEL_ToggleSprite::getActiveSprite() const {
    if (sprites.empty()) return nullptr;
    return sprites[static_cast<std::size_t>(activeIndex)].get();
}

bool QEL_ToggleSprite::clicked(zen::Vec2 worldPoint) {
    QEL_ClickSprite* active = getActiveSprite();
    if (!isVisible() || active == nullptr) return false;
    if (!active->isClicked(worldPoint)) return false;
    int next = activeIndex + 1;
    if (next == static_cast<int>(sprites.size())) next = 0;
    setActiveIndex(next);
    if (delegate) delegate->toggleSpriteValueChange(this, activeIndex);
    return true;
}

// An empty toggle has no image to act on; the node itself takes the call.
void QEL_ToggleSprite::setOpacity(std::uint8_t opacity) {
    if (QEL_ClickSprite* active = getActiveSprite()) {
        active->setOpacity(opacity);
    } else {
        zen::Node::setOpacity(opacity);
    }
}

zen::Action* QEL_ToggleSprite::runAction(zen::Action* action) {
    if (QEL_ClickSprite* active = getActiveSprite()) return active->runAction(action);
    return zen::Node::runAction(action);
}
