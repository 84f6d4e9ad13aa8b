#include "autoplay/column_view.h"

#include <algorithm>
#include <optional>

#include "engine/nodes/sprite.h"
#include "engine/scene/focus.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/play/PlayColumns.h"

namespace autoplay {
namespace {

// One walk up the tree per node: every point of it goes through the same
// transform convertToWorldSpace would build again for each.
zen::Rect worldRect(const zen::Affine& toWorld, const zen::Node& node) {
    const zen::Vec2 a = toWorld.apply({0, 0});
    const zen::Vec2 b = toWorld.apply({node.contentSize().width, node.contentSize().height});
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

zen::Rect worldRect(const zen::Node& node) {
    return worldRect(node.nodeToWorldTransform(), node);
}

zen::Vec2 worldCentre(const zen::Affine& toWorld, const zen::Node& node) {
    return toWorld.apply({node.contentSize().width * 0.5f, node.contentSize().height * 0.5f});
}

void readTapColumn(const PlayColumn& column, ColumnView& view) {
    view.kind = ColumnView::Kind::Tap;
    if (const zen::Sprite* t = column.target) {
        view.target = worldCentre(t->nodeToWorldTransform(), *t);
        view.targetShown = t->isVisible() && t->displayedOpacity() > 0;
    }
}

void readSlideColumn(const PlayColumn& column, ColumnView& view) {
    view.kind = ColumnView::Kind::Slide;
    const zen::Sprite *knob = column.knob, *arrow = column.arrow, *track = column.track;
    if (!knob || !arrow || !track) return;
    const zen::Affine knobToWorld = knob->nodeToWorldTransform();
    view.knob = worldCentre(knobToWorld, *knob);
    view.knobSize = worldRect(knobToWorld, *knob).size;
    const zen::Rect t = worldRect(*track);
    view.trackBottom = t.minY();
    view.trackTop = t.maxY();
    const zen::Affine arrowToWorld = arrow->nodeToWorldTransform();
    const float w = arrow->contentSize().width * 0.5f;
    view.arrowUp = arrowToWorld.apply({w, arrow->contentSize().height}).y > arrowToWorld.apply({w, 0}).y;
    view.targetShown = arrow->isVisible() && knob->isVisible();
}

void collect(const zen::Node& node, std::vector<ColumnView>& out) {
    if (!node.isVisible()) return;
    if (const std::optional<PlayColumn> column = playColumnOf(node)) {
        ColumnView view;
        view.layer = &node;
        view.area = worldRect(node);
        if (column->kind == PlayColumn::Kind::Tap)
            readTapColumn(*column, view);
        else
            readSlideColumn(*column, view);
        out.push_back(view);
        return;
    }
    for (const zen::Node* child : node.children()) collect(*child, out);
}

}  // namespace

std::vector<ColumnView> seeColumns(const zen::Node& root) {
    std::vector<ColumnView> out;
    out.reserve(4);  // the game's columns: no growing on the way
    if (zen::shownOnScreen(root)) collect(root, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const ColumnView& a, const ColumnView& b) { return a.area.midX() < b.area.midX(); });
    return out;
}

}  // namespace autoplay
