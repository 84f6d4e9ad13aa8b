// Freezing and thawing a whole node tree, as a pause screen needs it: the
// engine's pause covers one node only.

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "game/kit/QEL_Function.h"

namespace {

template <class Visit>
void depthFirst(zen::Node* node, const Visit& visit) {
    visit(*node);
    for (zen::Node* child : node->children()) {
        if (child == nullptr) break;
        depthFirst(child, visit);
    }
}

}  // namespace

void QEL_Function::recursivelyPause(zen::Node* node) {
    depthFirst(node, [](zen::Node& n) {
        n.pause();
        if (zen::Layer* layer = n.asLayer()) {
            layer->setTouchEnabled(false);
            layer->setBackKeyEnabled(false);
        }
    });
}

// Switches input on for every layer, also those that had it off before the
// pause: the pause does not remember.
void QEL_Function::recursivelyResume(zen::Node* node) {
    depthFirst(node, [](zen::Node& n) {
        n.resume();
        if (zen::Layer* layer = n.asLayer()) {
            layer->setTouchEnabled(true);
            layer->setBackKeyEnabled(true);
        }
    });
}
