#include "input/input_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/label_bmfont.h"
#include "engine/scene/director.h"
#include "engine/scene/layer_color.h"

namespace input {
namespace {

constexpr const char* kHintFont = "fonts/wordzq.fnt";
constexpr zen::Color3B kRingColour{255, 214, 64};
constexpr float kRingWidth = 4.0f;
constexpr float kRingGap = 4.0f;
// Beside the column, in the middle band, near the bottom: the thumbs' side.
constexpr float kHintInset = 30.0f;
constexpr float kHintY = 36.0f;
constexpr float kHintHeight = 34.0f;

}  // namespace

InputOverlay::InputOverlay() : root_(zen::make<zen::Node>()) {
    ring_ = zen::autoreleased<zen::Node>();
    root_->addChild(ring_);
    for (auto& edge : edges_) {
        edge = zen::LayerColor::create({kRingColour.r, kRingColour.g, kRingColour.b, 255}, 1, 1);
        ring_->addChild(edge);
    }
    ring_->setVisible(false);
}

// Made when first shown: a run that never shows a hint never loads its font.
InputOverlay::Hint& InputOverlay::hint(int side) {
    Hint& h = hints_[static_cast<std::size_t>(side)];
    if (!h.label) {
        h.plate = zen::LayerColor::create({0, 0, 0, 150}, 1, kHintHeight);
        h.label = zen::LabelBMFont::create("", kHintFont);
        root_->addChild(h.plate);
        root_->addChild(h.label);
    }
    return h;
}

InputOverlay::~InputOverlay() = default;

void InputOverlay::showFocus(const zen::Rect* box, std::uint64_t frame) {
    ring_->setVisible(box != nullptr);
    if (!box) return;
    // Around the box, but inside the screen: a button at an edge is framed
    // on all four sides, the frame crossing it where there is no room.
    const zen::Size screen = zen::Director::instance().winSize();
    const float margin = kRingGap + kRingWidth;
    const float x0 = std::max(0.0f, box->minX() - margin), y0 = std::max(0.0f, box->minY() - margin);
    const float x1 = std::min(screen.width, box->maxX() + margin),
                y1 = std::min(screen.height, box->maxY() + margin);
    const float w = std::max(x1 - x0, 2 * kRingWidth), h = std::max(y1 - y0, 2 * kRingWidth);
    const zen::Rect parts[4] = {{x0, y0, w, kRingWidth},
                                {x0, y0 + h - kRingWidth, w, kRingWidth},
                                {x0, y0, kRingWidth, h},
                                {x0 + w - kRingWidth, y0, kRingWidth, h}};
    // A slow pulse between two strong levels: seen at a glance, never gone.
    const double phase = static_cast<double>(frame % 30) / 30.0;
    const auto alpha =
        static_cast<std::uint8_t>(190 + 65 * (0.5 + 0.5 * std::cos(phase * 6.283185307179586)));
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        edges_[i]->setPosition({parts[i].origin.x, parts[i].origin.y});
        edges_[i]->setContentSize(parts[i].size);
        edges_[i]->setOpacity(alpha);
    }
}

void InputOverlay::showHint(int side, const std::string& text, zen::Rect column) {
    if (text.empty()) {
        hideHint(side);
        return;
    }
    Hint& h = hint(side);
    if (h.label->getString() != text) h.label->setString(text);
    const float width = std::max(kHintHeight, h.label->contentSize().width + 14.0f);
    const float cx = side == 0 ? column.maxX() + kHintInset : column.minX() - kHintInset;
    h.label->setPosition({cx, kHintY});
    h.plate->setContentSize({width, kHintHeight});
    h.plate->setPosition({cx - width * 0.5f, kHintY - kHintHeight * 0.5f});
    h.label->setVisible(true);
    h.plate->setVisible(true);
}

void InputOverlay::hideHint(int side) {
    Hint& h = hints_[static_cast<std::size_t>(side)];
    if (!h.label) return;
    h.label->setVisible(false);
    h.plate->setVisible(false);
}

bool InputOverlay::focusShown() const {
    return ring_->isVisible();
}
bool InputOverlay::hintShown(int side) const {
    const Hint& h = hints_[static_cast<std::size_t>(side)];
    return h.label && h.label->isVisible();
}
std::string InputOverlay::hintText(int side) const {
    return hintShown(side) ? hints_[static_cast<std::size_t>(side)].label->getString() : std::string();
}

}  // namespace input
