#include "engine/ui/widget.h"

#include "engine/ui/animation.h"
#include "engine/ui/animation_manager.h"

namespace zen::ui {

Widget::Widget() {
    setCascadeOpacity(true);
}

Widget::~Widget() {
    // The animations point into this tree; nobody may find them any more.
    if (!animations_.empty()) AnimationManager::instance().forget(this);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // In node space the test holds for moved and scaled widgets alike. Points exactly on an edge
    // count as inside.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size s = contentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    // Starts at the parent because the widget's own rectangle has been tested already.
    for (const Node* n = parent(); n; n = n->parent()) {
        const auto* w = dynamic_cast<const Widget*>(n);
        if (!w || !w->clipsChildren()) continue;
        const Vec2 q = w->convertToNodeSpace(worldPoint);
        const Size ws = w->contentSize();
        if (q.x < 0 || q.y < 0 || q.x > ws.width || q.y > ws.height) return false;
    }
    return true;
}

// Tests the direct children before going deeper, so a near match wins over one inside an earlier
// sibling. The search does not pass through plain nodes, such as the one that holds a ListView's
// items.
Widget* Widget::findWidget(std::string_view name) const {
    for (Node* child : children()) {
        auto* w = dynamic_cast<Widget*>(child);
        if (w && w->name() == name) return w;
    }
    for (Node* child : children())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* found = w->findWidget(name)) return found;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch) {
    (void)touch;
    return true;
}

void Widget::adoptAnimation(Animation* animation) {
    animations_.emplace_back(animation);
}

Animation* Widget::animation(std::string_view name) const {
    for (const Ref<Animation>& a : animations_)
        if (a->name() == name) return a.get();
    return nullptr;
}

}  // namespace zen::ui
