#include "engine/scene/focus.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace zen {
namespace {

void collect(Node& node, std::vector<const FocusSource*>& sources) {
    if (!node.isVisible()) return;
    if (const auto* source = dynamic_cast<const FocusSource*>(&node)) sources.push_back(source);
    for (Node* child : node.children()) collect(*child, sources);
}

// How far in from one side of a box something else covers it along that
// whole edge (sampled at both ends and the middle of the edge), as a
// fraction of the box: 0 when the edge is free. A cover is taken to be one
// piece from the edge inwards (a tab sticking out over a button's side).
template <class CoveredAt>
float coveredFromSide(const Rect& box, int side, const CoveredAt& coveredAt) {
    // side: 0 right, 1 left, 2 top, 3 bottom. `at(t, s)`: t across the cover
    // from the edge inwards (0..1), s along the edge (0..1).
    auto at = [&](float t, float s) {
        const float x = side == 0   ? box.maxX() - t * box.size.width
                        : side == 1 ? box.minX() + t * box.size.width
                                    : box.minX() + s * box.size.width;
        const float y = side == 2   ? box.maxY() - t * box.size.height
                        : side == 3 ? box.minY() + t * box.size.height
                                    : box.minY() + s * box.size.height;
        return Vec2{x, y};
    };
    constexpr float kInset = 0.02f;  // the edge itself belongs to the neighbours too
    auto lineCovered = [&](float t) {
        return coveredAt(at(t, kInset)) && coveredAt(at(t, 0.5f)) && coveredAt(at(t, 1 - kInset));
    };
    if (!lineCovered(kInset)) return 0;
    float lo = kInset, hi = 1;  // covered at lo; the press point, inside, is free
    for (int i = 0; i < 10; ++i) {
        const float mid = (lo + hi) / 2;
        (lineCovered(mid) ? lo : hi) = mid;
    }
    return hi;
}

}  // namespace

Rect uncoveredPart(const Rect& box, const std::function<bool(Vec2)>& coveredAt) {
    if (box.size.width <= 0 || box.size.height <= 0) return box;
    const float right = coveredFromSide(box, 0, coveredAt), left = coveredFromSide(box, 1, coveredAt);
    const float top = coveredFromSide(box, 2, coveredAt), bottom = coveredFromSide(box, 3, coveredAt);
    if (left + right >= 1 || top + bottom >= 1) return box;  // nothing sensible left to frame
    return Rect(box.minX() + left * box.size.width, box.minY() + bottom * box.size.height,
                box.size.width * (1 - left - right), box.size.height * (1 - top - bottom));
}

bool shownOnScreen(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

std::vector<FocusTarget> collectFocusTargets(Node& root, const Rect& screen) {
    std::vector<const FocusSource*> sources;
    if (shownOnScreen(root)) collect(root, sources);
    std::vector<FocusTarget> out;
    for (const FocusSource* source : sources) {
        const std::size_t first = out.size();
        source->appendFocusTargets(out);
        // A claimer takes a touch before any layer: a button beneath its
        // widgets cannot be pressed by a finger, so not by a key either.
        auto takenByOther = [&](Vec2 p) {
            return std::any_of(sources.begin(), sources.end(), [&](const FocusSource* other) {
                return other != source && other->takesTouchAt(p);
            });
        };
        auto covered = [&](const FocusTarget& t) {
            if (!screen.contains(t.pressAt)) return true;  // a finger cannot reach it
            return takenByOther(t.pressAt);
        };
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), covered),
                  out.end());
        // A button partly under another source's widget is framed where it
        // shows.
        for (auto it = out.begin() + static_cast<std::ptrdiff_t>(first); it != out.end(); ++it)
            it->box = uncoveredPart(it->box, takenByOther);
    }
    return out;
}

}  // namespace zen
