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

}  // namespace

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
        auto covered = [&](const FocusTarget& t) {
            if (!screen.contains(t.pressAt)) return true;  // a finger cannot reach it
            return std::any_of(sources.begin(), sources.end(), [&](const FocusSource* other) {
                return other != source && other->takesTouchAt(t.pressAt);
            });
        };
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), covered),
                  out.end());
    }
    return out;
}

}  // namespace zen
