#include "input/menu_focus.h"

#include <cmath>
#include <limits>

namespace input {
namespace {

zen::Vec2 unit(Direction d) {
    switch (d) {
        case Direction::Up:
            return {0, 1};
        case Direction::Down:
            return {0, -1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
    }
    return {0, 0};
}

zen::Vec2 centre(const zen::FocusTarget& t) {
    return {t.box.midX(), t.box.midY()};
}

}  // namespace

int MenuFocus::firstFocus(const std::vector<zen::FocusTarget>& targets, zen::Size screen) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].preferred) return static_cast<int>(i);
    const zen::Vec2 middle{screen.width * 0.5f, screen.height * 0.5f};
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const float d = centre(targets[i]).distance(middle);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int MenuFocus::neighbour(const std::vector<zen::FocusTarget>& targets, int from, Direction direction) {
    if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
    const zen::Vec2 d = unit(direction);
    const zen::Vec2 origin = centre(targets[static_cast<std::size_t>(from)]);
    // First among the buttons within 45 degrees of the arrow; only when
    // there is none, among those up to 68 degrees off (so that every button
    // stays reachable from somewhere, without "left" meaning "down").
    for (const float spread : {1.0f, 2.5f}) {
        int best = -1;
        float bestCost = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (static_cast<int>(i) == from) continue;
            const zen::Vec2 offset = centre(targets[i]) - origin;
            const float ahead = offset.x * d.x + offset.y * d.y;
            const float aside = std::abs(offset.x * d.y - offset.y * d.x);
            if (ahead <= 1.0f || aside > ahead * spread) continue;
            const float cost = ahead + aside * 2.0f;
            if (cost < bestCost) {
                bestCost = cost;
                best = static_cast<int>(i);
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

void MenuFocus::refresh(std::vector<zen::FocusTarget> targets, zen::Size screen) {
    targets_ = std::move(targets);
    index_ = -1;
    for (std::size_t i = 0; moved_ && i < targets_.size(); ++i)
        if (node_ && targets_[i].node == node_.get()) index_ = static_cast<int>(i);
    if (index_ < 0) {
        index_ = firstFocus(targets_, screen);
        moved_ = false;
    }
    node_ = index_ >= 0 ? zen::Ref<zen::Node>(targets_[static_cast<std::size_t>(index_)].node)
                        : zen::Ref<zen::Node>();
}

void MenuFocus::move(Direction direction) {
    const int next = neighbour(targets_, index_, direction);
    if (next < 0) return;
    index_ = next;
    moved_ = true;
    node_ = zen::Ref<zen::Node>(targets_[static_cast<std::size_t>(index_)].node);
}

const zen::FocusTarget* MenuFocus::focused() const {
    return index_ >= 0 ? &targets_[static_cast<std::size_t>(index_)] : nullptr;
}

void MenuFocus::clear() {
    targets_.clear();
    node_.reset();
    index_ = -1;
    moved_ = false;
}

}  // namespace input
