#include "engine/ui/list_view.h"

#include <algorithm>

namespace zen::ui {

ListView::ListView() {
    touchEnabled_ = true;
    inner_ = autoreleased<Node>();
    inner_->setCascadeOpacity(true);
    addChild(inner_);
}

ListView* ListView::create(Size size) {
    ListView* v = autoreleased<ListView>();
    v->setContentSize(size);
    return v;
}

void ListView::setItemSpacing(float spacing) {
    spacing_ = spacing;
    relayout();
}

void ListView::pushBackItem(Widget* item) {
    inner_->addChild(item);
    items_.push_back(item);
    relayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) return;
    Widget* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    inner_->removeChild(item);
    relayout();
}

void ListView::removeAllItems() {
    items_.clear();
    inner_->removeAllChildren();
    relayout();
}

// Three items 100 high with a spacing of 10 in a view of 200 give 300 + 20 - 200 = 120. Items that
// fit give 0.
float ListView::maxScrollOffset() const {
    float total = 0.0f;
    for (std::size_t i = 0; i < items_.size(); ++i)
        total += items_[i]->contentSize().height * items_[i]->scaleY() + (i > 0 ? spacing_ : 0.0f);
    return std::max(0.0f, total - contentSize().height);
}

void ListView::setScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
    relayout();
}

void ListView::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (inner_) setScrollOffset(offset_);
}

bool ListView::onTouchBegan(Touch* touch) {
    dragY_ = touch->location().y;
    return true;
}

void ListView::onTouchMoved(Touch* touch) {
    // Dragging up brings later items into view.
    // From our own last point: several moves in a frame arrive as one.
    const float y = touch->location().y;
    setScrollOffset(offset_ + (y - dragY_));
    // Moves on even when the offset was clamped, so turning back at either end scrolls at once.
    dragY_ = y;
}

void ListView::relayout() {
    offset_ = std::clamp(offset_, 0.0f, maxScrollOffset());
    const float height = contentSize().height;
    // y grows upwards. With a height of 200 and an offset of 30, a first item 50 high spans 230 to
    // 180 and shows in part.
    float top = height + offset_;
    for (Widget* item : items_) {
        const Size s{item->contentSize().width * item->scaleX(), item->contentSize().height * item->scaleY()};
        const Vec2 a = item->positionIgnoresAnchor() ? Vec2{} : item->anchorPoint();
        // Puts the item's left edge at 0 and its top edge at `top`, whatever its anchor.
        item->setPosition(a.x * s.width, top - s.height + a.y * s.height);
        // Overwrites a visibility set on the item from outside. An item that merely touches an
        // edge is hidden.
        item->setVisible(top > 0.0f && top - s.height < height);
        top -= s.height + spacing_;
    }
}

}  // namespace zen::ui
