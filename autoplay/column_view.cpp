#include "autoplay/column_view.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/nodes/sprite.h"
#include "engine/scene/focus.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace autoplay {
namespace {

constexpr std::string_view kTapColumn = "TapLayer";
constexpr std::string_view kSlideColumn = "SlideLayer";
constexpr std::string_view kTapTarget = "gameplay_tapcircle.png";
constexpr std::string_view kKnob = "gameplay_slider.png";
constexpr std::string_view kArrow = "gameplay_arrow.png";
constexpr std::string_view kTrack = "gameplay_slidearea.png";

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

// The first sprite showing each of the frames, in one pass over the children.
template <std::size_t N>
std::array<const zen::Sprite*, N> picturesOf(const zen::Node& layer,
                                             const std::array<std::string_view, N>& frames) {
    std::array<const zen::Sprite*, N> found{};
    for (const zen::Node* child : layer.children()) {
        const zen::Sprite* sprite = child->asSprite();
        if (!sprite) continue;
        const std::string_view name = sprite->spriteFrameName();
        for (std::size_t i = 0; i < N; ++i)
            if (!found[i] && name == frames[i]) found[i] = sprite;
    }
    return found;
}

void readTapColumn(const zen::Node& layer, ColumnView& view) {
    view.kind = ColumnView::Kind::Tap;
    if (const zen::Sprite* t = picturesOf<1>(layer, {kTapTarget})[0]) {
        view.target = worldCentre(t->nodeToWorldTransform(), *t);
        view.targetShown = t->isVisible() && t->displayedOpacity() > 0;
    }
}

void readSlideColumn(const zen::Node& layer, ColumnView& view) {
    view.kind = ColumnView::Kind::Slide;
    const auto [knob, arrow, track] = picturesOf<3>(layer, {kKnob, kArrow, kTrack});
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
    const std::string_view type = node.typeName();
    if (type == kTapColumn || type == kSlideColumn) {
        ColumnView view;
        view.layer = &node;
        view.area = worldRect(node);
        if (type == kTapColumn)
            readTapColumn(node, view);
        else
            readSlideColumn(node, view);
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

std::string_view screenName(const zen::Scene& scene) {
    const auto& children = scene.children();
    return children.empty() ? scene.typeName() : children.front()->typeName();
}

}  // namespace autoplay
