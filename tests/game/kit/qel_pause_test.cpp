#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "game/kit/QEL_Function.h"

// root ─ layer (input off) ─ leaf
//      └ node ─ inner layer (input on)
TEST(QelPause, PausesAndResumesTheWholeTree) {
    auto root = zen::make<zen::Node>();
    auto layer = zen::make<zen::Layer>();
    auto leaf = zen::make<zen::Node>();
    auto node = zen::make<zen::Node>();
    auto inner = zen::make<zen::Layer>();
    root->addChild(layer.get());
    layer->addChild(leaf.get());
    root->addChild(node.get());
    node->addChild(inner.get());
    inner->setTouchEnabled(true);
    inner->setBackKeyEnabled(true);

    QEL_Function::recursivelyPause(root.get());
    for (zen::Node* n : {root.get(), static_cast<zen::Node*>(layer.get()), leaf.get(), node.get(),
                         static_cast<zen::Node*>(inner.get())}) {
        EXPECT_TRUE(n->isPaused());
    }
    EXPECT_FALSE(inner->isTouchEnabled());
    EXPECT_FALSE(inner->isBackKeyEnabled());

    QEL_Function::recursivelyResume(root.get());
    for (zen::Node* n : {root.get(), static_cast<zen::Node*>(layer.get()), leaf.get(), node.get(),
                         static_cast<zen::Node*>(inner.get())}) {
        EXPECT_FALSE(n->isPaused());
    }
    // Input comes on for every layer, also the one that had it off.
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isBackKeyEnabled());
    EXPECT_TRUE(inner->isTouchEnabled());
}
