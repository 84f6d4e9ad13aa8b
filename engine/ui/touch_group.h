#pragma once
// The container that routes touches to UI widgets. While it is part of the
// running scene it is one of the touch dispatcher's claimers: a touch that
// begins on one of its touch-enabled widgets (the topmost one under the
// finger) is claimed for that widget, and no layer sees any of it.

#include <vector>

#include "engine/scene/focus.h"
#include "engine/scene/node.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/ui/widget.h"

namespace zen::ui {

class TouchGroup : public Node, public TouchClaimer, public FocusSource {
public:
    static TouchGroup* create();
    ~TouchGroup() override;

    const char* typeName() const override { return "ui::TouchGroup"; }

    void addWidget(Widget* widget);
    // The topmost touch-enabled widget under the point, or null.
    Widget* widgetAt(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;

    bool claimTouch(Touch* touch) override;
    void claimedTouchMoved(Touch* touch) override;
    void claimedTouchEnded(Touch* touch) override;
    void claimedTouchCancelled(Touch* touch) override;

    // Its buttons that a finger could press: shown, touch-enabled and the
    // topmost widget at their centre.
    void appendFocusTargets(std::vector<FocusTarget>& out) const override;
    bool takesTouchAt(Vec2 worldPoint) const override;

private:
    struct Claim {
        int id;
        Ref<Widget> widget;
    };
    Ref<Widget> take(Touch* touch, bool finished);

    std::vector<Claim> claims_;
    bool registered_ = false;
};

}  // namespace zen::ui
