#pragma once
// The base of every UI widget: a node that can be hit by a touch, found by
// name, and (as the root of a loaded layout) owns that layout's animations.
//
// Touches reach widgets only through a TouchGroup, which claims the touches
// that begin on a touch-enabled widget and hands that widget the rest of the
// touch.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace zen::ui {

class Animation;

// In the order the platform side of the old editor numbered them: ended is
// the third.
enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Widget;
using TouchListener = std::function<void(Widget* sender, TouchEventType type)>;

class Widget : public Node {
public:
    Widget();
    ~Widget() override;

    const char* typeName() const override { return "Widget"; }

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

    // The point (world space) lies inside the content rectangle, the widget
    // and its ancestors are visible, and no clipping ancestor (a list view)
    // leaves it out.
    bool hitTest(Vec2 worldPoint) const;

    // Depth-first among the descendants (not this widget), first match.
    Widget* findWidget(std::string_view name) const;

    // Return true to keep the touch. The rest of it then comes here.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

    // A point inside this widget clips its descendants' hits.
    virtual bool clipsChildren() const { return false; }

    // --- Layout root ------------------------------------------------------
    void adoptAnimation(Animation* animation);
    Animation* animation(std::string_view name) const;
    const std::vector<Ref<Animation>>& animations() const { return animations_; }

protected:
    bool touchEnabled_ = false;

private:
    std::vector<Ref<Animation>> animations_;
};

}  // namespace zen::ui
