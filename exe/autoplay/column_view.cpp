#include "exe/autoplay/column_view.h"

#include <algorithm>
#include <string_view>

#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace autoplay {
namespace {

// Compared exactly with typeName() and spriteFrameName(). After a rename elsewhere this still
// compiles, but the column or its target goes unseen.
constexpr std::string_view kTapColumn = "TapLayer";
constexpr std::string_view kSlideColumn = "SlideLayer";
constexpr std::string_view kTapTarget = "gameplay_tapcircle.png";
constexpr std::string_view kKnob = "gameplay_slider.png";
constexpr std::string_view kArrow = "gameplay_arrow.png";
constexpr std::string_view kTrack = "gameplay_slidearea.png";

bool shownOnScreen(const zen::Node& node) {
    for (const zen::Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

zen::Rect worldRect(const zen::Node& node) {
    const zen::Vec2 a = node.convertToWorldSpace({0, 0});
    const zen::Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

zen::Vec2 worldCentre(const zen::Node& node) {
    return node.convertToWorldSpace({node.contentSize().width * 0.5f, node.contentSize().height * 0.5f});
}

const zen::Sprite* pictureOf(const zen::Node& layer, std::string_view frame) {
    for (const zen::Node* child : layer.children()) {
        const auto* sprite = dynamic_cast<const zen::Sprite*>(child);
        if (sprite && sprite->spriteFrameName() == frame) return sprite;
    }
    return nullptr;
}

void readTapColumn(const zen::Node& layer, ColumnView& view) {
    view.kind = ColumnView::Kind::Tap;
    if (const zen::Sprite* t = pictureOf(layer, kTapTarget)) {
        view.target = worldCentre(*t);
        view.targetShown = t->isVisible() && t->displayedOpacity() > 0;
    }
}

void readSlideColumn(const zen::Node& layer, ColumnView& view) {
    view.kind = ColumnView::Kind::Slide;
    const zen::Sprite* knob = pictureOf(layer, kKnob);
    const zen::Sprite* arrow = pictureOf(layer, kArrow);
    const zen::Sprite* track = pictureOf(layer, kTrack);
    if (!knob || !arrow || !track) return;
    view.knob = worldCentre(*knob);
    view.knobSize = worldRect(*knob).size;
    const zen::Rect t = worldRect(*track);
    view.trackBottom = t.minY();
    view.trackTop = t.maxY();
    const float w = arrow->contentSize().width * 0.5f;
    view.arrowUp = arrow->convertToWorldSpace({w, arrow->contentSize().height}).y >
                   arrow->convertToWorldSpace({w, 0}).y;
    view.targetShown = arrow->isVisible() && knob->isVisible();
}

void collect(const zen::Node& node, std::vector<ColumnView>& out) {
    if (!node.isVisible()) return;
    const std::string_view type = node.typeName();
    if (type == kTapColumn || type == kSlideColumn) {
        ColumnView view;
        view.layer = &node;
        view.area = worldRect(node);
        if (type == kTapColumn) readTapColumn(node, view);
        else readSlideColumn(node, view);
        out.push_back(view);
        return;
    }
    for (const zen::Node* child : node.children()) collect(*child, out);
}

}  // namespace

std::vector<ColumnView> seeColumns(const zen::Node& root) {
    std::vector<ColumnView> out;
    if (shownOnScreen(root)) collect(root, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const ColumnView& a, const ColumnView& b) { return a.area.midX() < b.area.midX(); });
    return out;
}

}  // namespace autoplay
