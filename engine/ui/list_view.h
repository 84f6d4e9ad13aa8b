#pragma once
// A vertical list: items stacked from the top edge down in order, with a gap
// between them, scrolled by dragging inside the view. The offset stays
// between 0 (first item at the top) and the overflow of the items past the
// bottom edge. Items wholly outside the view are hidden, and touches outside
// it never reach them.

#include <vector>

#include "engine/ui/widget.h"

namespace zen::ui {

class ListView : public Widget {
public:
    ListView();
    static ListView* create(Size size);

    const char* typeName() const override { return "ui::ListView"; }

    void setItemSpacing(float spacing);
    float itemSpacing() const { return spacing_; }

    void pushBackItem(Widget* item);
    void removeItem(std::size_t index);
    void removeAllItems();
    const std::vector<Widget*>& items() const { return items_; }

    float scrollOffset() const { return offset_; }
    void setScrollOffset(float offset);
    float maxScrollOffset() const;

    void setContentSize(Size size) override;
    bool clipsChildren() const override { return true; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

private:
    void relayout();

    Node* inner_ = nullptr;
    std::vector<Widget*> items_;  // children of inner_
    float spacing_ = 0.0f;
    float offset_ = 0.0f;
    float dragY_ = 0.0f;
};

}  // namespace zen::ui
