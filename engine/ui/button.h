#pragma once
// A button drawn with a sprite frame. Every phase of a touch that began on it
// goes to its listener: began, moved, then ended when the finger lifts inside
// it or cancelled when it lifts outside (or the touch is cancelled). Without
// a pressed frame it darkens while the finger is on it.

#include <string>

#include "engine/nodes/sprite.h"
#include "engine/ui/widget.h"

namespace zen::ui {

class Button : public Widget {
public:
    Button();
    // Autoreleased; the content size is the frame's unless set later.
    static Button* create(const std::string& frame, const std::string& pressedFrame = "");

    const char* typeName() const override { return "ui::Button"; }

    void addTouchEventListener(TouchListener listener) { listener_ = std::move(listener); }
    bool isHighlighted() const { return highlighted_; }

    void setContentSize(Size size) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void setHighlighted(bool on);
    void emit(TouchEventType type);

    Sprite* sprite_ = nullptr;
    std::string frame_, pressedFrame_;
    TouchListener listener_;
    bool highlighted_ = false;
};

}  // namespace zen::ui
