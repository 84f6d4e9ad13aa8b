/*
 * Turns touch callbacks into a highlight on one child sprite and an event for the listener. The
 * handlers change the highlight first and call emit() last, so the listener sees the new state and
 * no member is used after a call that may have released the button.
 */
#include "engine/ui/button.h"

namespace zen::ui {

namespace {
constexpr Color3B kPressedTint{170, 170, 170};
}

Button::Button() {
    touchEnabled_ = true;
}

Button* Button::create(const std::string& frame, const std::string& pressedFrame) {
    Button* b = autoreleased<Button>();
    b->frame_ = frame;
    b->pressedFrame_ = pressedFrame;
    b->sprite_ = Sprite::createWithSpriteFrameName(frame);
    b->addChild(b->sprite_);
    b->setContentSize(b->sprite_->contentSize());
    return b;
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    // sprite_ is null until create() has set it.
    if (sprite_) sprite_->setPosition(size.width / 2, size.height / 2);
}

bool Button::onTouchBegan(Touch* touch) {
    (void)touch;
    setHighlighted(true);
    emit(TouchEventType::Began);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    setHighlighted(hitTest(touch->location()));
    emit(TouchEventType::Moved);
}

void Button::onTouchEnded(Touch* touch) {
    const bool inside = hitTest(touch->location());
    setHighlighted(false);
    emit(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Button::onTouchCancelled(Touch* touch) {
    (void)touch;
    setHighlighted(false);
    emit(TouchEventType::Cancelled);
}

void Button::setHighlighted(bool on) {
    // Moves repeat while the finger is down; the sprite is touched only when the state changes.
    if (on == highlighted_) return;
    highlighted_ = on;
    if (!pressedFrame_.empty())
        sprite_->setSpriteFrame(on ? pressedFrame_ : frame_);
    else
        sprite_->setColor(on ? kPressedTint : kWhite);
}

void Button::emit(TouchEventType type) {
    if (!listener_) return;
    // The listener may drop the last reference to this button (a screen
    // switch, a rebuilt list).
    Ref<Widget> keep(this);
    // Calling a copy keeps the running callable intact if the listener installs another one on
    // this button.
    TouchListener listener = listener_;
    listener(this, type);
}

}  // namespace zen::ui
