/*
 * Draws a full-window list of text over a running scene, and a short notice strip along its top.
 * The leaderboard and achievement functions only prepare entries for show(), which builds the view
 * and adds it to the scene. Entering switches off the touches of the scene's other layers and
 * remembers which; leaving switches those back on. A tap or the back key leads to close(), which
 * queues the removal. The notice strip silences nothing and removes itself.
 */
#include "platform/desktop_views.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/label_ttf.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"

namespace platform {
namespace {

constexpr zen::Color4B kBackdrop{12, 14, 32, 235};
constexpr zen::Color3B kTitleColor{255, 255, 255};
constexpr zen::Color3B kHighlighted{255, 214, 90};
constexpr zen::Color3B kPlain{150, 152, 170};
constexpr float kTitleSize = 26.0f;
constexpr float kEntrySize = 14.0f;
constexpr float kHintSize = 12.0f;
constexpr float kNoticeSeconds = 4.0f;

// Labels in the platform's default font (an empty font name).
// Placed on whole pixels, so the text's picture is drawn unscaled and sharp
// by every renderer.
zen::LabelTTF* text(const std::string& s, float size, zen::Color3B color, zen::Vec2 at, zen::Vec2 anchor) {
    zen::LabelTTF* label = zen::LabelTTF::create(s, "", size);
    label->setColor(color);
    // The label is placed by its lower left corner and the wanted anchor is worked out by hand, so
    // that the corner itself can be rounded. A box 101 wide centred on x = 400 would start at
    // 349.5 and is put at 350.
    label->setAnchorPoint({0, 0});
    const zen::Size box = label->contentSize();
    label->setPosition({std::round(at.x - box.width * anchor.x), std::round(at.y - box.height * anchor.y)});
    return label;
}

}  // namespace

DesktopView* DesktopView::show(zen::Scene& scene, const std::string& title,
                               const std::vector<ViewEntry>& entries, int columns) {
    auto* view = zen::autoreleased<DesktopView>(title, entries, columns);
    scene.addChild(view, kZOrder);
    return view;
}

DesktopView::DesktopView(const std::string& title, const std::vector<ViewEntry>& entries, int columns)
    : title_(title) {
    const zen::Size win = zen::Director::instance().winSize();
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    addChild(zen::LayerColor::create(kBackdrop, win.width, win.height));
    addChild(text(title, kTitleSize, kTitleColor, {win.width * 0.5f, win.height - 40}, {0.5f, 0.5f}));

    // The count is a divisor below, so zero and negative values become 1.
    columns = std::max(columns, 1);
    // Rounds up: 36 entries in 3 columns make (36 + 2) / 3 = 12 rows, 37 make 13.
    const std::size_t rows =
        (entries.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    const float columnWidth = (win.width - 60) / static_cast<float>(columns);
    // Rows shrink below 34 only when they would not fit: in a window 480 high, 12 rows get 330 /
    // 12 = 27.5 each. The check for no rows avoids a division by zero.
    const float rowHeight = rows > 0 ? std::min(34.0f, (win.height - 150) / static_cast<float>(rows)) : 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With 12 rows, entry 13 lands in column 1, row 1. Short lists can leave a column empty: 4
        // entries in 3 columns fill two columns of 2.
        const std::size_t column = rows > 0 ? i / rows : 0, row = rows > 0 ? i % rows : 0;
        // A single column is centred in the window; several are left-aligned at their column's
        // edge.
        const float x =
            30 + columnWidth * static_cast<float>(column) + (columns == 1 ? columnWidth * 0.5f : 0.0f);
        const float y = win.height - 90 - rowHeight * static_cast<float>(row);
        addChild(text(entries[i].text, kEntrySize, entries[i].highlighted ? kHighlighted : kPlain, {x, y},
                      {columns == 1 ? 0.5f : 0.0f, 0.5f}));
    }
    addChild(text("Tap or press Back to close", kHintSize, kPlain, {win.width * 0.5f, 22}, {0.5f, 0.5f}));
}

// Walks the whole tree below the node but skips this view. Layers whose touches are already off
// are not recorded, so onExit does not switch them on by mistake.
void DesktopView::silenceOthers(zen::Node& node) {
    for (zen::Node* child : node.children()) {
        if (child == this) continue;
        if (zen::Layer* layer = child->asLayer(); layer && layer->isTouchEnabled()) {
            layer->setTouchEnabled(false);
            silenced_.emplace_back(layer);
        }
        silenceOthers(*child);
    }
}

void DesktopView::onEnter() {
    zen::Layer::onEnter();
    if (zen::Node* scene = parent()) silenceOthers(*scene);
}

// Emptying the list lets a later onEnter collect the layers afresh.
void DesktopView::onExit() {
    for (const zen::Ref<zen::Layer>& layer : silenced_) layer->setTouchEnabled(true);
    silenced_.clear();
    zen::Layer::onExit();
}

void DesktopView::onTouchesEnded(const std::vector<zen::Touch*>& touches) {
    if (!touches.empty()) close();
}

void DesktopView::close() {
    // A tap and a back key in the same frame would otherwise queue two removals.
    if (closing_) return;
    closing_ = true;
    // Removal waits for the frame's input delivery to finish with this layer.
    runAction(zen::CallFunc::create([this] { removeFromParent(true); }));
}

DesktopView* showLeaderboardView(zen::Scene& scene, int bestScore) {
    return DesktopView::show(scene, "Leaderboard",
                             {{"Best score on this computer: " + std::to_string(bestScore), true},
                              {"Scores of other players are kept by the game service on phones.", false}},
                             1);
}

DesktopView* showAchievementsView(zen::Scene& scene, const std::vector<AchievementState>& achievements) {
    std::vector<ViewEntry> entries;
    int unlocked = 0;
    for (const AchievementState& a : achievements) {
        unlocked += a.unlocked ? 1 : 0;
        // The leading mark shows the state without relying on the colour.
        entries.push_back({(a.unlocked ? "\u2714 " : "\u00b7 ") + a.title, a.unlocked});
    }
    const std::string title =
        "Achievements: " + std::to_string(unlocked) + " of " + std::to_string(entries.size()) + " unlocked";
    return DesktopView::show(scene, title, entries, 3);
}

void showDesktopNotice(zen::Scene& scene, const std::string& message) {
    const zen::Size win = zen::Director::instance().winSize();
    zen::LayerColor* strip = zen::LayerColor::create(kBackdrop, win.width, 44);
    strip->setPosition({0, win.height - 44});
    strip->addChild(text(message, kEntrySize, kTitleColor, {win.width * 0.5f, 22}, {0.5f, 0.5f}));
    // One above the view's order, so a notice stays readable over an open view.
    scene.addChild(strip, DesktopView::kZOrder + 1);
    strip->runAction(zen::Sequence::create({
        zen::DelayTime::create(kNoticeSeconds),
        zen::CallFunc::create([strip] { strip->removeFromParent(true); }),
    }));
}

}  // namespace platform
