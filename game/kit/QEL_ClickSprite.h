#pragma once
// A sprite that plays a short press animation when clicked and then tells
// its delegate. Created autoreleased; the layer's registration and the node
// tree keep it alive.

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/nodes/sprite.h"

namespace zen {
class LabelBMFont;
class LabelTTF;
class Scale9Sprite;
}  // namespace zen

class QEL_ClickSpriteDelegate;

class QEL_ClickSprite : public zen::Sprite {
public:
    friend struct zen::Construct;
    static QEL_ClickSprite* create();
    static QEL_ClickSprite* create(const std::string& file);
    static QEL_ClickSprite* createWithSpriteFrameName(const std::string& frameName);
    static QEL_ClickSprite* createWithScale9Sprite(const std::string& frameName, zen::Size size);
    static QEL_ClickSprite* createWithScale9SpriteOK(const std::string& frameName, zen::Size size);

    const char* typeName() const override { return "QEL_ClickSprite"; }

    void addTextLabel(const std::string& text, const std::string& fntFile, zen::Color3B color);
    void addTextLabelTTF(const std::string& text, const std::string& fontName, float fontSize,
                         zen::Color3B color);
    void addClickedSprite(const std::string& frameName);

    bool isPointContain(zen::Vec2 worldPoint);
    virtual bool isClicked(zen::Vec2 worldPoint);
    void onHoverEffect(zen::Vec2 worldPoint);
    void onTouchEnded(zen::Vec2 worldPoint);
    virtual void touchAnimationEnded();

    bool hoverEffectEnabled = false;
    bool isHoverAnimating = false;
    zen::Sprite* clickedSprite = nullptr;
    bool isTouchAnimating = false;
    zen::Node* scale9Sprite = nullptr;
    zen::LabelBMFont* textLabel = nullptr;
    zen::LabelTTF* textLabelTTF = nullptr;
    QEL_ClickSpriteDelegate* delegate = nullptr;

protected:
    QEL_ClickSprite();
    ~QEL_ClickSprite() override;

private:
    void stopHover();
};
