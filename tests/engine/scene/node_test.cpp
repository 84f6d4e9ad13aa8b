#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "scene_fixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// Rotations and scales go through float arithmetic, so points are compared within a thousandth of
// a unit.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Joins the children's names in list order; with one-letter names a whole order fits in a short
// string.
std::string order(const Node& parent) {
    std::string s;
    for (const Node* c : parent.children()) s += c->name();
    return s;
}

Node* named(const char* name) {
    Node* n = autoreleased<Node>();
    n->setName(name);
    return n;
}

TEST_F(SceneTest, ChildrenSortByZThenArrival) {
    Node* parent = autoreleased<Node>();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -1);
    parent->addChild(named("e"), 0);
    EXPECT_EQ(order(*parent), "dbeac");

    // A new z puts the node after the siblings of that z; re-setting the same
    // z changes nothing.
    parent->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(order(*parent), "dbeac");
    parent->getChildByName("d")->setLocalZOrder(0);
    EXPECT_EQ(order(*parent), "bedac");
    parent->getChildByName("c")->setLocalZOrder(-5);
    EXPECT_EQ(order(*parent), "cbeda");
}

TEST_F(SceneTest, TreeQueriesAndRemoval) {
    Node* parent = autoreleased<Node>();
    scene->addChild(parent);
    Node* child = named("x");
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByName("x"), child);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(child->isRunning());

    Ref<Node> keep(child);
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->childCount(), 0u);

    parent->addChild(child);
    parent->addChild(autoreleased<Node>());
    parent->removeAllChildren();
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(SceneTest, RunningFollowsTheRunningScene) {
    Node* outside = autoreleased<Node>();
    Node* inner = autoreleased<Node>();
    outside->addChild(inner);
    EXPECT_FALSE(inner->isRunning());
    scene->addChild(outside);
    EXPECT_TRUE(outside->isRunning());
    EXPECT_TRUE(inner->isRunning());
}

// One row of the table: a transform for a 100x50 node, and a point given both in the node's own
// space and in world space. The anchor is a fraction of the content size, and rotation is in
// degrees, clockwise.
struct TransformCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 world;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// its raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.what;
}

class NodeTransform : public SceneTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransform, ConvertsBothWays) {
    const TransformCase& c = GetParam();
    Node* n = autoreleased<Node>();
    n->setContentSize({100, 50});
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    scene->addChild(n);
    expectNear(n->convertToWorldSpace(c.local), c.world);
    expectNear(n->convertToNodeSpace(c.world), c.local);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"translation", {10, 20}, {0, 0}, 1, 1, 0, {5, 5}, {15, 25}},
        TransformCase{"anchor centre", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, {50, 25}, {100, 100}},
        TransformCase{"scale about anchor", {100, 100}, {0.5f, 0.5f}, 2, 3, 0, {100, 50}, {200, 175}},
        TransformCase{"negative x scale mirrors", {100, 100}, {0.5f, 0.5f}, -1, 1, 0, {100, 25}, {50, 100}},
        TransformCase{"negative y scale flips", {0, 0}, {0.5f, 0}, 1, -1, 0, {50, 10}, {0, -10}},
        // Clockwise: +x turns towards -y.
        TransformCase{"rotation 90 clockwise", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
        TransformCase{"rotation with anchor", {50, 50}, {0.5f, 0.5f}, 1, 1, 90, {100, 25}, {50, 0}}),
    [](const ::testing::TestParamInfo<TransformCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "anchor
        // centre" becomes "anchor_centre". Descriptions must stay distinct and free of other
        // punctuation.
        std::string s = param.param.what;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST_F(SceneTest, NestedTransformsCompose) {
    Node* outer = autoreleased<Node>();
    outer->setPosition(100, 0);
    outer->setScale(2);
    Node* inner = autoreleased<Node>();
    inner->setPosition(10, 10);
    inner->setRotation(90);
    inner->setScaleX(-1);
    outer->addChild(inner);
    scene->addChild(outer);

    // inner: (5, 0) → mirrored (-5, 0) → rotated cw (0, 5) → +(10,10) → (10, 15)
    // outer: ×2 → (20, 30) → +(100, 0) → (120, 30)
    expectNear(inner->convertToWorldSpace({5, 0}), {120, 30});
    expectNear(inner->convertToNodeSpace({120, 30}), {5, 0});

    // Moving the parent moves the child's world position (no stale cache).
    outer->setPosition(0, 0);
    expectNear(inner->convertToWorldSpace({5, 0}), {20, 30});
}

TEST_F(SceneTest, LayerScalesAboutItsCentreButSitsAtItsCorner) {
    Layer* layer = autoreleased<Layer>();
    scene->addChild(layer);
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setScale(2);
    expectNear(layer->convertToWorldSpace({400, 240}), {400, 240});
    expectNear(layer->convertToWorldSpace({0, 0}), {-400, -240});
}

TEST_F(SceneTest, BoundingBoxIsTheHullInParentSpace) {
    Node* n = autoreleased<Node>();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setRotation(90);
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, 90, 1e-3f);
    EXPECT_NEAR(box.origin.y, 80, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

TEST_F(SceneTest, OpacityAndColourCascadeOnlyWhenSwitchedOn) {
    Node* parent = autoreleased<Node>();
    Node* child = autoreleased<Node>();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), kWhite);

    parent->setCascadeOpacity(true);
    parent->setCascadeColor(true);
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 128}));
}

}  // namespace
}  // namespace zen
