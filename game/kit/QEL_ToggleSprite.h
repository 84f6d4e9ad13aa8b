#pragma once
// An image toggle: a stack of click sprites of which one is shown; a tap on
// it shows the next (wrapping) and tells the delegate. It switches at once on
// the touch's end, without a press animation, when its layer routes the touch
// (QEL_ParentLayer::addToggle). Created autoreleased.

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"

namespace zen {
class Action;
}

class QEL_ClickSprite;
class QEL_ToggleSpriteDelegate;

class QEL_ToggleSprite : public zen::Node {
public:
    QEL_ToggleSprite();
    static QEL_ToggleSprite* create() { return zen::autoreleased<QEL_ToggleSprite>(); }

    const char* typeName() const override { return "QEL_ToggleSprite"; }

    // Appends an image; the first one added is shown, later ones hidden.
    void addChild(QEL_ClickSprite* sprite);
    // Out of range: ignored.
    void setActiveIndex(int index);
    int getActiveIndex() const { return activeIndex; }
    // Null while the toggle holds no sprite.
    QEL_ClickSprite* getActiveSprite() const;
    const std::vector<zen::Ref<QEL_ClickSprite>>& getSprites() const { return sprites; }

    // Switches to the next image when the point hits the shown one; true then.
    bool clicked(zen::Vec2 worldPoint);

    // Fades and actions act on the shown image, not on the toggle node.
    void setOpacity(std::uint8_t opacity) override;
    zen::Action* runAction(zen::Action* action);

    QEL_ToggleSpriteDelegate* delegate = nullptr;

protected:
    ~QEL_ToggleSprite() override;

private:
    int activeIndex = 0;
    std::vector<zen::Ref<QEL_ClickSprite>> sprites;
};
